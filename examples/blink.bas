' Blink: count on PORTB of a 16F84 with labels, GOTO and assignments.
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
    GOTO LOOP
END
