' With include: the declarations come from shared_defs.inc beside this file.
DEVICE 16F877
INCLUDE "shared_defs.inc"

    N = START_VALUE
    TOTAL = 0
SUM:
    TOTAL = TOTAL + N
    N = N - 1
    GOTO SUM
