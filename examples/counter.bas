' Counter: a byte and a word that count up together, with a constant.
SYMBOL STEP_SIZE = 3
DIM A AS BYTE
DIM B AS WORD

    A = 0
    B = 0
AGAIN:
    A = A + STEP_SIZE
    B = B + A
    GOTO AGAIN
