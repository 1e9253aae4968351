' Counter: a byte and a word that count up together, with a constant.
' There is no DEVICE line, so it is compiled for the default, the 16F84.
' A goes 0, 3, 6, 9 ... and B adds up each new A: 0, 3, 9, 18, 30 ...
SYMBOL STEP_SIZE = 3
DIM A AS BYTE
DIM B AS WORD

    A = 0
    B = 0
AGAIN:
    A = A + STEP_SIZE
    B = B + A
    GOTO AGAIN
