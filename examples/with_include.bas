' With include: the declarations come from shared_defs.inc beside this file.
' N counts down from START_VALUE (10) while TOTAL adds up each N: 10, 19,
' 27, 34 ...
DEVICE 16F877
INCLUDE "shared_defs.inc"

    N = START_VALUE
    TOTAL = 0
SUM:
    TOTAL = TOTAL + N
    N = N - 1
    GOTO SUM
