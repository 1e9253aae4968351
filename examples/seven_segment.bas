' Seven-segment display: two common-cathode digits on a 16F84 (4 MHz),
' multiplexed. The segments a to g of both digits are wired together to
' PORTB.0 to PORTB.6 (through resistors); PORTA.0 switches the cathode of
' the tens digit and PORTA.1 that of the units digit (through a transistor
' each, so a 1 turns the digit on). The program counts from 37 upwards,
' about one step a second, and wraps from 99 to 0.
'
' Shows: LOOKUP as a table from a digit to its segment pattern, the
' operators / (quotient) and // (remainder) that split a number into its
' digits, and multiplexing: only one digit is lit at a time, each for 5 ms,
' which the eye sees as both lit at once.
'
' What the pins do: PORTA is 1 (tens) or 2 (units) in turn, or 0 for the
' moment between them. While PORTA is 1, PORTB holds the pattern of the
' tens digit of VALUE, while it is 2 that of the units digit; the pattern
' of digit 3 is $4F, of digit 7 is $07. VALUE goes 37, 38, 39 ..., one
' step after 100 turns of the multiplex loop. A turn takes 10.84 ms: two
' 5 ms digits and 0.84 ms of work, most of it the two divisions, so a
' step takes 1.084 s. For a true second, count 92 turns.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

SYMBOL TENS_ON = 1                 ' PORTA value that lights the tens digit
SYMBOL UNITS_ON = 2
SYMBOL TURNS_PER_STEP = 100        ' 100 turns of 10.84 ms a step

DIM VALUE AS BYTE                  ' the number shown, 0 to 99
DIM DIGIT AS BYTE
DIM TURNS AS BYTE

    TRISA = 0
    TRISB = 0
    PORTA = 0
    VALUE = 37
    TURNS = 0

SHOW:
    ' Tens digit: blank the display while PORTB changes, so that the old
    ' pattern does not flash on the wrong digit.
    PORTA = 0
    DIGIT = VALUE / 10
    GOSUB PATTERN
    PORTA = TENS_ON
    DELAYMS 5

    PORTA = 0
    DIGIT = VALUE // 10
    GOSUB PATTERN
    PORTA = UNITS_ON
    DELAYMS 5

    TURNS = TURNS + 1
    IF TURNS < TURNS_PER_STEP THEN GOTO SHOW
    TURNS = 0
    VALUE = VALUE + 1
    IF VALUE > 99 THEN VALUE = 0
    GOTO SHOW

' Segment pattern of DIGIT (0 to 9) onto PORTB: bit 0 is segment a,
' bit 6 segment g.
PATTERN:
    PORTB = LOOKUP DIGIT, [$3F, $06, $5B, $4F, $66, $6D, $7D, $07, $7F, $6F]
    RETURN
