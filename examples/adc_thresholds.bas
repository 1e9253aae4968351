' A/D thresholds: a 16F877 (4 MHz) measures a voltage of 0 to 5 V on RA0
' (AN0), for example from a potentiometer or a temperature sensor, and
' lights one of three LEDs: PORTB.0 "low", PORTB.1 "in range" or PORTB.2
' "high". The reference is the supply, so 5 V reads 1023.
'
' Shows: ADCON1 set for the A/D converter, ADIN into a WORD, adding up
' eight readings in a FOR loop and dividing the sum (a running average
' that smooths out noise), and IF ... ELSE ... ENDIF against constants.
'
' What it does: AVERAGE is the mean of eight 10-bit readings, a new one
' every 10 ms or so. Below LOW_LIMIT (300, about 1.5 V) PORTB reads 1,
' above HIGH_LIMIT (700, about 3.4 V) it reads 4, in between 2.
'
' Trap: ADIN does not set the result format. For a 10-bit result in a
' WORD, ADCON1 bit 7 must be 1 (right-justified); with it 0 the word
' gets the bits in the wrong places.

DEVICE 16F877
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF

SYMBOL LOW_LIMIT = 300
SYMBOL HIGH_LIMIT = 700
SYMBOL READINGS = 8

DIM SAMPLE AS WORD                 ' one reading, 0 to 1023
DIM SUM AS WORD                    ' eight readings add up to 8184 at most
DIM AVERAGE AS WORD
DIM I AS BYTE

    ADCON1 = $80                   ' right-justified, PORTA and PORTE analog
    TRISB = 0
    PORTB = 0

MEASURE:
    SUM = 0
    FOR I = 1 TO READINGS
        SAMPLE = ADIN 0            ' channel 0 is RA0
        SUM = SUM + SAMPLE
        DELAYMS 1
    NEXT
    AVERAGE = SUM / READINGS

    IF AVERAGE < LOW_LIMIT THEN
        PORTB = 1                  ' low
    ELSE
        IF AVERAGE > HIGH_LIMIT THEN
            PORTB = 4              ' high
        ELSE
            PORTB = 2              ' in range
        ENDIF
    ENDIF
    GOTO MEASURE
