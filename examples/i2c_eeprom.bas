' I2C EEPROM: a 16F877 (4 MHz) stores eight bytes and a word in a 24C02
' serial EEPROM (256 bytes) on the two-wire bus, then reads them back and
' checks them. The bus lines are the defaults: SDA on PORTA.0, SCL on
' PORTA.1, each with a 4.7k pull-up resistor to +5 V; the 24C02's address
' pins A0 to A2 are tied to ground, WP to ground.
'
' Shows: BUSOUT with a control byte, an address and a list of bytes (one
' page write), waiting for the write cycle to end, setting the EEPROM's
' address pointer with a BUSOUT of the address alone, BUSIN of a whole
' array with STR and of a WORD, and an array read in a FOR loop.
'
' What it does: writes 3, 1, 4, 1, 5, 9, 2, 6 at addresses 16 to 23 and
' reads them back into BACK; their sum, SUM = 31, is written at 32 (high
' byte first) and read back into CHECK. GOOD is 1 when CHECK equals SUM,
' and PORTB then shows SUM; otherwise PORTB shows 255.
'
' Traps:
' - On the 16F877 the PORTA pins start as analog inputs: ADCON1 = 7 makes
'   them digital, or the bus never sees a high level.
' - The EEPROM needs up to 5 ms to store what a BUSOUT sent; a transfer in
'   that time is not acknowledged. Wait before the next one.
' - A 24C02 writes one page of 8 bytes at a time. A longer list, or one
'   that starts in the middle of a page, wraps round to the page's start.
' - Reading from the current address (BUSOUT of the address, then BUSIN
'   without one) works with every EEPROM of the 24C family.

DEVICE 16F877
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF

SYMBOL EEPROM = $A0                ' 1010 (a serial EEPROM), A2 to A0 = 0
SYMBOL TABLE_AT = 16               ' a page boundary: 16 is 2 * 8
SYMBOL SUM_AT = 32

DIM BACK[8] AS BYTE                ' the bytes read back
DIM I AS BYTE
DIM SUM AS WORD
DIM CHECK AS WORD
DIM GOOD AS BYTE

    ADCON1 = 7                     ' PORTA and PORTE digital
    TRISB = 0
    GOOD = 0

    BUSOUT EEPROM, TABLE_AT, [3, 1, 4, 1, 5, 9, 2, 6]
    DELAYMS 10                     ' let the page write finish

    BUSOUT EEPROM, [TABLE_AT]      ' point at the first byte ...
    BUSIN EEPROM, [STR BACK]       ' ... and read all eight from there

    SUM = 0
    FOR I = 0 TO 7
        SUM = SUM + BACK[I]
    NEXT

    BUSOUT EEPROM, SUM_AT, [SUM]   ' a WORD goes out as two bytes
    DELAYMS 10
    BUSOUT EEPROM, [SUM_AT]
    BUSIN EEPROM, [CHECK]          ' and comes back as two

    IF CHECK = SUM THEN
        GOOD = 1
        PORTB = SUM
    ELSE
        PORTB = 255
    ENDIF
IDLE:
    GOTO IDLE
