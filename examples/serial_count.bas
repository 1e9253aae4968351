' Serial count: sums I * 3 for I = 1 to 10 on a 16F877 at 20 MHz, sends each
' step over the serial pin and lights PORTB.7 once the total passes 100.
'
' RSOUT sends on its default pin, PORTB.0, at 9600 baud with inverted
' levels (the line idles low), the form a PC's serial port takes through a
' series resistor. DECLARE RSOUT_PIN, SERIAL_BAUD and RSOUT_MODE change
' these. The text sent is "I=1 TOTAL=3", "I=2 TOTAL=9" ... "I=10 TOTAL=165",
' one line each, and PORTB.7 goes high once the line of I = 8 (TOTAL = 108)
' has been sent.
DEVICE 16F877
DECLARE XTAL 20
DIM I AS BYTE
DIM TOTAL AS WORD

TOTAL = 0
LOW PORTB.0                        ' the serial line's idle level
LOW PORTB.7
FOR I = 1 TO 10
    TOTAL = TOTAL + I * 3
    RSOUT "I=", DEC I, " TOTAL=", DEC TOTAL, 13, 10
    IF TOTAL > 100 THEN HIGH PORTB.7
NEXT
PAUSE 500
END
