// PWM (software pulse-density output on a pin) and HPWM (the hardware PWM of
// a CCP module). compile_pwm and compile_hpwm are declared with the other
// statement compilers in statements.h.
#pragma once

#include "compiler/statements/statements.h"
