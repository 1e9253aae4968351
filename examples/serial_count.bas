' Serial count: sums I * 3 for I = 1 to 10 on a 16F877 at 20 MHz, sends each
' step over the serial pin and lights PORTB.0 once the total passes 100.
DEVICE 16F877
DECLARE XTAL 20
DIM I AS BYTE
DIM TOTAL AS WORD

TOTAL = 0
LOW PORTB.0
FOR I = 1 TO 10
    TOTAL = TOTAL + I * 3
    RSOUT "I=", DEC I, " TOTAL=", DEC TOTAL, 13, 10
    IF TOTAL > 100 THEN HIGH PORTB.0
NEXT
PAUSE 500
END
