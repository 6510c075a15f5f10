# Reset entry of the VR4300 board's pseudo-ROM: jump to the user program,
# which the ROM builder places right after this 1024-byte region.
        .set noreorder
        .text
        .globl _reset
_reset:
        lui     $t0, 0x8030
        ori     $t0, $t0, 0x1000
        jr      $t0
        nop
