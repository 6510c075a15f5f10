! Reset entry of the SH-3 board's pseudo-ROM: jump to the user program at
! 0x0C301800, which the ROM builder places right after this 1024-byte region.
        .text
        .globl _reset
_reset:
        mov.l   program, r0
        jmp     @r0
        nop
        .align  2
program:
        .long   0x0C301800
