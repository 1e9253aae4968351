' LED chaser: eight LEDs on PORTB of a 16F84 (4 MHz crystal), each pin
' through a resistor to an LED. One LED is lit at a time; the light runs
' from PORTB.0 up to PORTB.7 and back down again, 100 ms per step.
'
' Shows: DEVICE and CONFIG, a SYMBOL constant, a bit pattern shifted with
' << and >>, FOR ... NEXT counting up and counting down with STEP -1,
' and DELAYMS for a timed step.
'
' What the pins do: PORTB reads 1, 2, 4, 8, 16, 32, 64, 128, then 64, 32,
' 16, 8, 4, 2, and the sweep starts again at 1. A step lasts 100 ms, so one
' sweep of 14 steps takes 1.4 s. SWEEPS counts the finished sweeps.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON   ' crystal oscillator, no watchdog

SYMBOL STEP_MS = 100               ' how long each LED stays lit

DIM PATTERN AS BYTE                ' the one lit bit
DIM STEPS AS BYTE                  ' loop counter
DIM SWEEPS AS BYTE                 ' finished sweeps, up and down

    TRISB = 0                      ' all eight PORTB pins are outputs
    SWEEPS = 0

SWEEP:
    ' Up: PORTB.0 to PORTB.6, one step to the left each time.
    PATTERN = 1
    FOR STEPS = 0 TO 6
        PORTB = PATTERN
        DELAYMS STEP_MS
        PATTERN = PATTERN << 1
    NEXT
    ' Down: PORTB.7 to PORTB.1. A loop may count down with a negative STEP.
    FOR STEPS = 7 TO 1 STEP -1
        PORTB = PATTERN
        DELAYMS STEP_MS
        PATTERN = PATTERN >> 1
    NEXT
    SWEEPS = SWEEPS + 1
    GOTO SWEEP
