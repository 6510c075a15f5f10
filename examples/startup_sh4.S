! Reset entry of the SH-4 board's pseudo-ROM: jump to the user program at
! 0x08F01000, which the ROM builder places right after this 1024-byte region.
! The program sets up its own stack and memory (see firmware/start.S).
        .text
        .globl _reset
_reset:
        mov.l   program, r0
        jmp     @r0
        nop
        .align  2
program:
        .long   0x08F01000
