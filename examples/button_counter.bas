' Button counter: a push button from PORTA.0 to ground, with a 10k pull-up
' resistor from the pin to +5 V, on a 16F84 (4 MHz). Every press adds one
' to COUNT, which eight LEDs on PORTB show in binary.
'
' Shows: a pin given a name with SYMBOL, a subroutine called with GOSUB
' and left with RETURN, WHILE ... WEND, a block IF ... ELSE ... ENDIF, and
' debouncing in software. A contact bounces for a few milliseconds when it
' closes and when it opens; reading the pin once would count each bounce.
' Here the pin must read the same level for DEBOUNCE_MS samples in a row,
' one sample a millisecond, before the program believes it.
'
' What the pins do: PORTB starts at 0 and shows the number of presses. A
' press counts once however much the contact bounces, and a low pulse
' shorter than DEBOUNCE_MS (a glitch on the wire) does not count at all.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

SYMBOL DEBOUNCE_MS = 20
SYMBOL BUTTON = PORTA.0            ' reads 0 while the button is pressed

DIM COUNT AS BYTE                  ' presses so far
DIM WANTED AS BYTE                 ' the level WAIT_STEADY waits for
DIM SAME AS BYTE                   ' samples in a row at that level

    TRISB = 0                      ' LEDs: all of PORTB drives
    COUNT = 0
    PORTB = 0

MAIN:
    WANTED = 0                     ' wait until it is held down ...
    GOSUB WAIT_STEADY
    COUNT = COUNT + 1
    PORTB = COUNT
    WANTED = 1                     ' ... and until it is let go again
    GOSUB WAIT_STEADY
    GOTO MAIN

' Returns once BUTTON has read WANTED for DEBOUNCE_MS samples in a row.
WAIT_STEADY:
    SAME = 0
    WHILE SAME < DEBOUNCE_MS
        DELAYMS 1
        IF BUTTON = WANTED THEN
            SAME = SAME + 1
        ELSE
            SAME = 0               ' a bounce: start counting again
        ENDIF
    WEND
    RETURN
