# Reset entry of the VR4300 board's pseudo-ROM: jump to the user program,
# which the ROM builder places right after this 1024-byte region. The
# program's address is the board's, 0x80301000, unless PROGRAM_ADDRESS
# names another (mips-linux-gnu-gcc -DPROGRAM_ADDRESS=0x80400000 ...).
#ifndef PROGRAM_ADDRESS
#define PROGRAM_ADDRESS 0x80301000
#endif
        .set noreorder
        .text
        .globl _reset
_reset:
        lui     $t0, (PROGRAM_ADDRESS >> 16) & 0xFFFF
        ori     $t0, $t0, PROGRAM_ADDRESS & 0xFFFF
        jr      $t0
        nop
