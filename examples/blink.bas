' Blink: count on PORTB of a 16F84 with labels, GOTO, assignments and PAUSE.
' PORTB shows COUNT, one more every 100 ms (1, 2, 3 ...), and TOTAL starts
' at 1000 and loses each new COUNT (999, 997, 994 ...).
DEVICE 16F84
DIM COUNT AS BYTE
DIM TOTAL AS WORD

START:
    TRISB = 0
    COUNT = 0
    TOTAL = 1000
LOOP:
    COUNT = COUNT + 1
    TOTAL = TOTAL - COUNT
    PORTB = COUNT
    PAUSE 100
    GOTO LOOP
END
