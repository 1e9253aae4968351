// The few library lines whose form differs from the form that MPASM takes with a
// warning, because gpasm refuses it. Each keeps its meaning and is accepted by
// both assemblers. Every such change lives in this file, nowhere else:
//
//   CONFIG_REQ=1        assignment in column 1; after a TAB gpasm rejects it.
//   l@sh\taddlw 255     the label l@sh in column 1; after a TAB gpasm takes it for an opcode.
//   hpw@2s call hpw@2l  the label hpw@2s in column 1, for the same reason.
//   hpw@2l clrc         the label hpw@2l in column 1, for the same reason.
//   Retlw low '\\'     a backslash in a LOOKUPL/LOOKDOWNL text entry doubled; gpasm refuses '\'.
#pragma once

#include <string>

namespace kivo::gpasm_form {

// The header's mark that a CONFIG statement was given (written before the LIST line).
inline const std::string kConfigRequest = "CONFIG_REQ=1";

// Entry of the left shift (block l@sh): "l@sh\taddlw " + 255.
inline std::string left_shift_entry(int add_value) { return "l@sh\taddlw " + std::to_string(add_value); }

// The two shift entries of the hardware PWM block.
inline const std::string kPwmShiftTwice = "hpw@2s call hpw@2l";
inline const std::string kPwmShiftOnce = "hpw@2l clrc";

// A character of a quoted text as a LOOKUPL / LOOKDOWNL table constant: 'c',
// with a backslash written as its escape '\\'.
inline std::string character_constant(char c)
{
    return c == '\\' ? std::string("'\\\\'") : "'" + std::string(1, c) + "'";
}

}  // namespace kivo::gpasm_form
