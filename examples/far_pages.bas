' Far pages: a 16F877 (4 MHz) sends a long help text at 9600 baud on
' PORTC.6, then a table of squares. The help text alone needs more than
' the first 2048 words of program memory, so the code after it lies in the
' second page.
'
' Shows: a program larger than one code page. The 16F877 has 8192 words of
' program memory in four pages of 2048; a GOTO or CALL instruction reaches
' only within its own page, so the compiler writes every jump, GOSUB and
' library call so that it reaches any page. Nothing in the BASIC program
' has to change for that: here the FOR loop after the text runs in page 1,
' calls the library (RSOUT, DEC, the multiply and DELAYMS) from there, and
' GOSUBs NEWLINE, which lies at the start of page 0.
'
' What it sends: the 18 lines of help (each ending in a carriage return
' and a line feed), then "N=1 SQUARE=1" up to "N=12 SQUARE=144", then
' "DONE". The compiler reports more than 2048 words used.

DEVICE 16F877
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF
DECLARE RSOUT_PIN PORTC.6
DECLARE RSOUT_MODE TRUE            ' idle high, for a 5 V serial adapter

DIM N AS BYTE
DIM SQUARE AS WORD

    HIGH PORTC.6                   ' the idle level, before anything is sent
    DELAYMS 5
    GOTO START

' A line end: called from the help text in page 0 and the table in page 1.
NEWLINE:
    RSOUT 13, 10
    RETURN

START:
    RSOUT "LAMP CONTROLLER V1.0 - HELP"
    GOSUB NEWLINE
    RSOUT "============================================="
    GOSUB NEWLINE
    RSOUT "Send one letter; the controller answers in one line."
    GOSUB NEWLINE
    RSOUT "L  switches the lamp on. The answer is LAMP ON."
    GOSUB NEWLINE
    RSOUT "O  switches the lamp off. The answer is LAMP OFF."
    GOSUB NEWLINE
    RSOUT "U  makes the lamp one step brighter, up to step 9."
    GOSUB NEWLINE
    RSOUT "D  makes the lamp one step dimmer, down to step 0."
    GOSUB NEWLINE
    RSOUT "S  reports the step and the hours of lamp life used."
    GOSUB NEWLINE
    RSOUT "R  resets the hour counter after a new lamp is fitted."
    GOSUB NEWLINE
    RSOUT "H  sends this help text again, from the first line."
    GOSUB NEWLINE
    RSOUT "Letters may be sent in upper case only, one at a time."
    GOSUB NEWLINE
    RSOUT "Wait for the answer before sending the next letter."
    GOSUB NEWLINE
    RSOUT "Any other letter is answered with a question mark."
    GOSUB NEWLINE
    RSOUT "The settings are kept when the power is switched off."
    GOSUB NEWLINE
    RSOUT "At power on the lamp starts at the step it had last."
    GOSUB NEWLINE
    RSOUT "The serial line runs at 9600 baud, 8 bits, no parity."
    GOSUB NEWLINE
    RSOUT "Connect TX of the adapter to RC7, RX to RC6, and GND."
    GOSUB NEWLINE
    RSOUT "============================================="
    GOSUB NEWLINE

    ' From here on the code lies in page 1.
    FOR N = 1 TO 12
        SQUARE = N * N
        RSOUT "N=", DEC N, " SQUARE=", DEC SQUARE
        GOSUB NEWLINE
        DELAYMS 2
    NEXT
    RSOUT "DONE"
    GOSUB NEWLINE
IDLE:
    GOTO IDLE
