' Macro pulses: a user macro that sends a burst of short pulses on any pin,
' written with an inline assembler block, on a 16F84 (4 MHz).
'
' Shows: defining a macro with MACRO ... ENDM, a local label (#LOCAL) so
' that the macro can be used more than once, an ASM ... ENDASM block inside
' it, a one-line assembler statement with @, and calling the macro like a
' statement. The compiler hands the macro to the assembler, which expands
' it at every call with the arguments put in place of the parameters.
'
' How the arguments arrive: a pin such as PORTB.3 fills two parameters
' (the register and the bit number), a number or a variable one.
'
' What the pin does: PORTB.3 gives a burst of 5 pulses, then after 1 ms a
' burst of 3 pulses, and the program counts the bursts in BURSTS (2). In a
' burst each pulse is high for 2 instruction cycles and they follow each
' other every 6 cycles (6 us at 4 MHz): bsf, nop, bcf, decfsz and a goto
' of two cycles.
'
' Traps: the body is compiled once, where the macro is defined, not at each
' call, so a BASIC line in it cannot name a parameter (CNT = CNT + 1 with a
' parameter CNT gives "Variable ' CNT ' not defined"): work on parameters in
' assembler, as here. The lines of an ASM block are copied as they stand,
' so write the assembler's own names there: a one-letter BASIC variable X
' is _X. Without #LOCAL a second call would define the label again.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

DIM LEFT AS BYTE                   ' pulses still to send in a burst
DIM BURSTS AS BYTE

' PULSES register, bit, count, counter: count pulses on the pin, using the
' byte counter as the loop count.
PULSES MACRO REG, BITNO, TIMES, COUNTER
    #LOCAL again
    ASM
    movlw TIMES
    movwf COUNTER
again
    bsf REG, BITNO
    nop
    bcf REG, BITNO
    decfsz COUNTER, f
    goto again
    ENDASM
ENDM

' BUMP variable: adds one to a byte variable with one instruction.
BUMP MACRO COUNTER
    @ incf COUNTER, f
ENDM

    LOW PORTB.3                    ' an output, at rest low
    BURSTS = 0
    PULSES PORTB.3, 5, LEFT
    BUMP BURSTS
    DELAYMS 1
    PULSES PORTB.3, 3, LEFT
    BUMP BURSTS
IDLE:
    GOTO IDLE
