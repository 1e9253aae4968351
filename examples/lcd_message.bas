' LCD message: a character LCD with two lines of 16 characters (an HD44780
' controller) on a 16F84 (4 MHz), in 4-bit mode and wired the way the
' compiler expects without any DECLARE: D4 to D7 to PORTB.4 to PORTB.7,
' RS to PORTB.3, E to PORTB.2, R/W to ground, contrast from a 10k
' potentiometer. DECLARE LCD_DTPIN, LCD_RSPIN, LCD_ENPIN, LCD_INTERFACE
' and LCD_LINES change the wiring.
'
' Shows: CLS, PRINT of a text, CURSOR line, column, and PRINT AT with DEC
' to write a number over the old one in the same place.
'
' What the display shows: "HELLO, WORLD" on line 1 and "COUNT: 0" on line
' 2, the number going up by one every 252 ms: the DELAYMS 250 and about
' 2 ms for the PRINT. What the pins do: the first PRINT or CLS sets the
' display up (4-bit mode, two lines, display on, cursor off, moving
' right), then CLS clears it; every byte then goes out as two halves on
' PORTB.4 to PORTB.7, high half first, each taken by the display when E
' falls, with RS high for a character and low for a command. CLS sends
' command 1 and waits at least 1.52 ms, as the display needs; CURSOR 2, 1
' sends command 192 (the start of line 2), PRINT AT 2, 8 command 199.
'
' Trap: lines and columns count from 1, not from 0.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

DIM N AS BYTE

    DELAYMS 100                    ' the display needs time after power-up
    CLS
    PRINT "HELLO, WORLD"
    CURSOR 2, 1
    PRINT "COUNT:"
    N = 0
SHOW:
    PRINT AT 2, 8, DEC N, "  "     ' the blanks wipe out digits left over
    N = N + 1
    DELAYMS 250
    GOTO SHOW
