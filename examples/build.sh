#!/bin/sh
# Builds the sample programs from sample.c with Debian's MIPS cross compiler
# (gcc-mips-linux-gnu) and objcopy from binutils-multiarch:
#   sample.out      ECOFF MIPS big-endian for the VR4300 board, at 0x80301000
#   sample_sh3.out  the same layout at 0x0C301800 with the COFF SH magic, the
#                   program the SH-3 board's single-ROM demo places in its ROM
# objcopy marks the ECOFF file with the magic of the MIPS ISA level (0x0140
# for MIPS III) and keeps non-program sections with file contents, which the
# converter would take for loadable data at address 0; both are put right
# here.
set -eu
cd "$(dirname "$0")"

CFLAGS="-EB -march=vr4300 -O2 -G0 -mno-abicalls -fno-pic -ffreestanding -nostdlib -static"
NOT_PROGRAM="-R .pdr -R .comment -R .gnu.attributes -R .reginfo -R .MIPS.abiflags -R .mdebug.abi32"

# set_magic FILE HEX4: writes the two magic bytes at the start of FILE.
set_magic() {
    printf "\\$(printf %03o 0x$(echo "$2" | cut -c1-2))\\$(printf %03o 0x$(echo "$2" | cut -c3-4))" |
        dd of="$1" bs=1 seek=0 count=2 conv=notrunc status=none
}

# build NAME TEXT_ADDRESS LED_PORT MAGIC
build() {
    mips-linux-gnu-gcc $CFLAGS -DLED_PORT_ADDRESS="$3" \
        -Wl,-N -Wl,-e,_start -Wl,-Ttext="$2" -Wl,--build-id=none -o "$1.elf" sample.c
    objcopy -O ecoff-bigmips $NOT_PROGRAM "$1.elf" "$1.out"
    set_magic "$1.out" "$4"
    rm -f "$1.elf"
}

build sample 0x80301000 0xB8000000 0160
build sample_sh3 0x0C301800 0xA8000000 0500
