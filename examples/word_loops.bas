' Word loops: 16-bit arithmetic in nested FOR loops on a 16F84 (4 MHz).
' A BYTE holds 0 to 255, a WORD 0 to 65535; the sums here need a WORD.
'
' Shows: DIM ... AS WORD, nested FOR ... NEXT loops whose inner limit is
' the outer loop variable, a WORD loop variable with a large STEP, the
' operators * / // and ** on words, and reading the results from RAM.
'
' What it computes (all exact, read from RAM when DONE is 1):
'   TABLE    the sum of I * J for I and J from 1 to 12 (the whole
'            multiplication table): 6084
'   TRIANGLE the sum of J for J = 1 to I, for I = 1 to 20: 1540
'   STEPS    the passes of FOR DISTANCE = 1000 TO 60000 STEP 1000: 60
'   QUOT     TABLE / 7 = 869, and REMAIN TABLE // 7 = 1
'   LOWPART  300 * 300 keeps the low 16 bits of 90000: 24464
'   HIGHPART 300 ** 300 gives the high 16 bits: 1
' The whole calculation takes about 41 ms (some 41000 instruction cycles).
'
' Traps: a product of two words is cut to 16 bits without a warning (use
' ** for the upper half). FOR takes a single name or number as its limit,
' not an expression. A BYTE loop variable counted up to 255 ends the loop
' after the pass with 255, as it wraps to 0.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON

DIM I AS BYTE
DIM J AS BYTE
DIM TABLE AS WORD
DIM TRIANGLE AS WORD
DIM DISTANCE AS WORD
DIM STEPS AS BYTE
DIM QUOT AS WORD
DIM REMAIN AS WORD
DIM BIG AS WORD
DIM LOWPART AS WORD
DIM HIGHPART AS WORD
DIM DONE AS BYTE

    DONE = 0
    TABLE = 0
    FOR I = 1 TO 12
        FOR J = 1 TO 12
            TABLE = TABLE + I * J
        NEXT
    NEXT

    TRIANGLE = 0
    FOR I = 1 TO 20
        FOR J = 1 TO I             ' the inner loop grows with I
            TRIANGLE = TRIANGLE + J
        NEXT J
    NEXT I

    STEPS = 0
    FOR DISTANCE = 1000 TO 60000 STEP 1000
        STEPS = STEPS + 1
    NEXT

    QUOT = TABLE / 7
    REMAIN = TABLE // 7

    BIG = 300
    LOWPART = BIG * BIG            ' 90000 does not fit: 90000 - 65536
    HIGHPART = BIG ** BIG          ' the part that did not fit

    DONE = 1
FINISHED:
    GOTO FINISHED
