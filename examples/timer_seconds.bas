' Timer seconds: a 16F84 (4 MHz) counts seconds and minutes in a timer
' interrupt, while its main loop shows the seconds on eight LEDs on PORTB.
'
' Shows: ON_INTERRUPT naming the handler, TMR0 set up through OPTION_REG
' and INTCON, and a handler framed by CONTEXT SAVE and CONTEXT RESTORE.
'
' The timing: the instruction clock is 1 MHz (a quarter of the crystal),
' the prescaler divides it by 16 and TMR0 overflows every 256 counts, so
' an interrupt comes every 4096 us. 244 of them make 999.424 ms; a clock
' that must keep time for days would correct this now and then.
'
' What it does: SECONDS counts 0 to 59 and MINUTES the full minutes; the
' first second ends 999424 cycles after the timer starts, and each next
' one 999424 cycles after the one before. PORTB shows SECONDS.
'
' Traps:
' - ON_INTERRUPT must stand before the handler's label in the program.
' - CONTEXT RESTORE also returns from the interrupt (it ends with RETFIE);
'   nothing after it in the handler runs.
' - CONTEXT SAVE keeps W, STATUS, PCLATH and FSR only. The handler shares
'   the compiler's work registers with the main program, so keep it to
'   simple byte work: no DELAYMS, no PRINT or RSOUT, no multiply or divide.

DEVICE 16F84
CONFIG XT_OSC, WDT_OFF, PWRTE_ON
ON_INTERRUPT CLOCK_TICK

SYMBOL TICKS_PER_SECOND = 244

DIM TICKS AS BYTE                  ' interrupts in the current second
DIM SECONDS AS BYTE
DIM MINUTES AS BYTE

    TICKS = 0
    SECONDS = 0
    MINUTES = 0
    TRISB = 0
    TMR0 = 0
    OPTION_REG = %10000011         ' no pull-ups, TMR0 on the instruction clock, prescaler 1:16
    INTCON = %10100000             ' GIE (bit 7) and the TMR0 interrupt (bit 5) on

MAIN:
    PORTB = SECONDS                ' the main loop is free for other work
    GOTO MAIN

CLOCK_TICK:
    CONTEXT SAVE
    INTCON.2 = 0                   ' T0IF: clear it, or the interrupt comes straight back
    TICKS = TICKS + 1
    IF TICKS = TICKS_PER_SECOND THEN
        TICKS = 0
        SECONDS = SECONDS + 1
        IF SECONDS = 60 THEN
            SECONDS = 0
            MINUTES = MINUTES + 1
        ENDIF
    ENDIF
    CONTEXT RESTORE
