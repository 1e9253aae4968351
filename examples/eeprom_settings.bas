' EEPROM settings: a 16F84 (4 MHz) keeps its settings in the data EEPROM,
' which holds its bytes while the power is off. The EEPROM image is part of
' the HEX file: EDATA gives the bytes the programmer writes into it along
' with the program, so a freshly programmed chip starts with defaults.
'
' Shows: EDATA defaults, EREAD of a byte and of a word, EWRITE of a list,
' and a check byte that tells a chip with valid settings from one whose
' EEPROM was erased (an erased EEPROM reads 255 in every byte).
'
' The EEPROM layout (addresses in decimal):
'   0     BRIGHT   a byte, default 7
'   1, 2  STARTS   a word, default 300, high byte first (1, 44)
'   3     MARK     165 when the settings are valid
' At each start the program counts one more start in STARTS, writes it
' back, and shows BRIGHT on the LEDs of PORTB. After the first start of a
' freshly programmed chip the EEPROM holds 7, 1, 45, 165 (STARTS = 301),
' after the second 7, 1, 46, 165. On an erased chip the defaults are
' written first, so the first start there also ends with STARTS = 301.
'
' Trap: EDATA writes a number above 255 as two bytes, high byte first,
' which is the order EREAD and EWRITE use for a WORD; a DATA table in
' program memory keeps the low byte first instead.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

SYMBOL ADDR_BRIGHT = 0
SYMBOL ADDR_STARTS = 1
SYMBOL ADDR_MARK = 3
SYMBOL VALID = 165

EDATA 7, 300, VALID                ' BRIGHT, STARTS (two bytes), MARK

DIM BRIGHT AS BYTE
DIM STARTS AS WORD
DIM MARK AS BYTE

    TRISB = 0
    MARK = EREAD ADDR_MARK
    IF MARK <> VALID THEN GOSUB DEFAULTS
    BRIGHT = EREAD ADDR_BRIGHT
    STARTS = EREAD ADDR_STARTS     ' a WORD destination reads two bytes
    STARTS = STARTS + 1
    EWRITE ADDR_STARTS, [STARTS]   ' a WORD item writes two bytes
    PORTB = BRIGHT
IDLE:
    GOTO IDLE

' Puts the factory settings back, the mark last: if the power fails halfway,
' the next start finds no mark and writes them all again.
DEFAULTS:
    EWRITE ADDR_BRIGHT, [7, 300]
    EWRITE ADDR_MARK, [VALID]
    RETURN
