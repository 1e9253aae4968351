' Serial commands: a 16F877 (4 MHz) that a terminal drives at 9600 baud,
' eight data bits, no parity, one stop bit. The serial lines are software
' ones on PORTC.7 (in) and PORTC.6 (out), at true levels: wire them to a
' USB serial adapter at 5 V logic levels, or through a level shifter.
'
' Shows: DECLARE of the serial pins, rate and levels, RSIN that waits for
' one character, LOOKDOWN that turns the character into a number, BRANCH
' that jumps to one handler per command, and RSOUT replies with DEC.
'
' Commands (one letter, upper case; anything else gets the reply "?"):
'   L  lights the LED on PORTB.0      reply "LED ON"
'   O  puts it out                    reply "LED OFF"
'   U  adds 1 to LEVEL                reply "LEVEL=<value>"
'   D  takes 1 from LEVEL             reply "LEVEL=<value>"
'   S  reports LEVEL without change   reply "LEVEL=<value>"
' Each reply ends with a carriage return and a line feed. At start the
' program sends "READY" and LEVEL is 5; it never goes below 0 or above 9.
'
' Trap: LOOKDOWN leaves its variable as it was when the character is not
' in the list, so the program sets SLOT to a value past the list first;
' BRANCH then finds no label for it and goes on with the next line.

DEVICE 16F877
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF
DECLARE XTAL 4
DECLARE SERIAL_BAUD 9600
DECLARE RSIN_PIN PORTC.7
DECLARE RSOUT_PIN PORTC.6
DECLARE RSIN_MODE TRUE             ' idle high, as a 5 V serial adapter sends
DECLARE RSOUT_MODE TRUE            ' the default for RSOUT is INVERTED

DIM KEY AS BYTE                    ' the character received
DIM SLOT AS BYTE                   ' its place in the command list
DIM LEVEL AS BYTE

    LOW PORTB.0
    HIGH PORTC.6                   ' the line idles high between characters
    LEVEL = 5
    DELAYMS 10
    RSOUT "READY", 13, 10

MAIN:
    KEY = RSIN                     ' waits for the next character
    SLOT = 255                     ' "no such command" unless LOOKDOWN finds it
    SLOT = LOOKDOWN KEY, ["LOUDS"]
    BRANCH SLOT, [LED_ON, LED_OFF, GO_UP, GO_DOWN, REPORT]
    RSOUT "?", 13, 10              ' not in the list
    GOTO MAIN

LED_ON:
    HIGH PORTB.0
    RSOUT "LED ON", 13, 10
    GOTO MAIN

LED_OFF:
    LOW PORTB.0
    RSOUT "LED OFF", 13, 10
    GOTO MAIN

GO_UP:
    IF LEVEL < 9 THEN LEVEL = LEVEL + 1
    GOTO REPORT

GO_DOWN:
    IF LEVEL > 0 THEN LEVEL = LEVEL - 1

REPORT:
    RSOUT "LEVEL=", DEC LEVEL, 13, 10
    GOTO MAIN
