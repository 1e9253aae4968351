' Serial pins: SERIN and SEROUT on pins chosen in the statement, on a
' 16F84 (4 MHz) at 9600 baud. A terminal (a 5 V serial adapter) sends
' characters to PORTB.1 and reads the answers from PORTB.0.
'
' Shows: the mode word of SERIN and SEROUT, SERIN with a time-out and the
' label it jumps to, and SEROUT of text, a character, DEC and HEX2.
'
' The mode word: its low 13 bits are the bit time in microseconds less the
' 20 us the routines spend on each bit themselves, so for 9600 baud
' 1000000 / 9600 - 20 = 84, for 2400 baud 396. Add 16384 for inverted
' levels (the line idles low), 8192 for seven data bits and even parity,
' and 32768 (SEROUT only) for an open output that drives one level only.
'
' What it sends: "HELLO" at the start. For each character received, a
' line such as "GOT A = 65 = $41" (the character, its code in decimal and
' in hexadecimal). When nothing arrives for 500 ms, "IDLE" and it waits
' again. KEYS counts the characters received. Every line ends with a
' carriage return and a line feed.
'
' Traps: the mode word is not the plain bit time. Writing 104 for 9600 baud
' makes every bit 20 us too long, about 8000 baud, and the terminal shows
' rubbish. HEX always writes four digits ($007A for a byte); HEX2 writes
' the last two, HEX1 to HEX4 that many. DEC writes no leading zeros.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

SYMBOL MODE_9600 = 84              ' 9600 baud, true levels, 8 bits
SYMBOL WAIT_MS = 500

DIM KEY AS BYTE
DIM KEYS AS BYTE

    HIGH PORTB.0                   ' the line idles high
    KEYS = 0
    DELAYMS 10
    SEROUT PORTB.0, MODE_9600, ["HELLO", 13, 10]

MAIN:
    SERIN PORTB.1, MODE_9600, WAIT_MS, QUIET, [KEY]
    KEYS = KEYS + 1
    SEROUT PORTB.0, MODE_9600, ["GOT ", KEY, " = ", DEC KEY, " = $", HEX2 KEY, 13, 10]
    GOTO MAIN

QUIET:
    SEROUT PORTB.0, MODE_9600, ["IDLE", 13, 10]
    GOTO MAIN
