#!/bin/sh
# Builds the bundled samples with Debian's cross compilers (gcc-mips-linux-gnu,
# gcc-sh4-linux-gnu) and objcopy from binutils-multiarch, into the folder
# given (examples/ itself when none is given):
#   sample.out       sample.c for the VR4300 board, ECOFF MIPS big-endian at
#                    0x80301000
#   sample_sh3.out   sample.c as SH-3 code, COFF SH big-endian at 0x0C301800:
#                    the program of the SH-3 board's single-ROM demo
#   sample_sh4.out   sample.c as SH-4 code, COFF SH big-endian at 0x08F01000
#   startup.bin      startup.S, the VR4300 board's startup module
#   startup_sh3.bin  startup_sh3.S, the SH-3 board's startup module
#   startup_sh4.bin  startup_sh4.S, the SH-4 board's startup module
# The committed files are what this script writes, byte for byte; CI checks
# that it still does.
set -eu
cd "$(dirname "$0")"
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# set_bytes FILE OFFSET HEX4: writes two bytes at OFFSET in FILE.
set_bytes() {
    printf "\\$(printf %03o 0x$(echo "$3" | cut -c1-2))\\$(printf %03o 0x$(echo "$3" | cut -c3-4))" |
        dd of="$1" bs=1 seek="$2" count=2 conv=notrunc status=none
}

# VR4300. objcopy marks an ECOFF file with the magic of the MIPS ISA level
# (0x0140 for MIPS III) and keeps non-program sections with file contents,
# which the converter would take for loadable data at address 0; both are put
# right here.
mips-linux-gnu-gcc -EB -march=vr4300 -O2 -G0 -mno-abicalls -fno-pic -ffreestanding -nostdlib -static \
    -Wl,-N -Wl,-e,_start -Wl,-Ttext=0x80301000 -Wl,--build-id=none -o "$work/sample.elf" sample.c
objcopy -O ecoff-bigmips -R .pdr -R .comment -R .gnu.attributes -R .reginfo -R .MIPS.abiflags -R .mdebug.abi32 \
    "$work/sample.elf" "$out/sample.out"
set_bytes "$out/sample.out" 0 0160

# SH-3. Debian's SH compiler knows only SH-4 code models (it refuses -m3):
# SH-4 code without the FPU, with the assembler held to the SH-3 instruction
# set, is SH-3 code, and an instruction that only SH-4 has stops the build.
# The linker runs on its own, big-endian: gcc linking with -mb names a
# big-endian emulation that Debian's linker lacks. -N puts the sections back
# to back instead of on pages.
sh4-linux-gnu-gcc -m4-nofpu -mb -Wa,--isa=sh3 -O2 -ffreestanding -fno-pic -c -o "$work/sample_sh3.o" sample.c
sh4-linux-gnu-ld -EB -N -e _start -Ttext=0x0C301800 --no-warn-rwx-segments \
    -o "$work/sample_sh3.elf" "$work/sample_sh3.o"
# Debian's binutils write no COFF SH. Their ECOFF writer lays out the same
# file header, optional header (entry address at its offset 16) and 40-byte
# section headers, so it writes the file, and the result gets the COFF SH
# magic 0x0500. That writer takes only a MIPS input: the ELF's machine field
# (offset 18) says MIPS (8) for this one step.
# write_coff_sh ELF OUT: the program sections of ELF as a COFF SH file OUT.
write_coff_sh() {
    set_bytes "$1" 18 0008
    objcopy -I elf32-tradbigmips -O ecoff-bigmips -j .text -j .rodata -j .data -j .bss "$1" "$2"
    set_bytes "$2" 0 0500
}
write_coff_sh "$work/sample_sh3.elf" "$out/sample_sh3.out"

# SH-4: the same road with SH-4 code at the SH-4 program address. COFF SH
# too: an ELF file for SH is a program of another machine to Debian's
# package tools, which refuse one among a package's documents.
sh4-linux-gnu-gcc -m4 -mb -O2 -ffreestanding -fno-pic -c -o "$work/sample_sh4.o" sample.c
sh4-linux-gnu-ld -EB -N -e _start -Ttext=0x08F01000 --no-warn-rwx-segments \
    -o "$work/sample_sh4.elf" "$work/sample_sh4.o"
write_coff_sh "$work/sample_sh4.elf" "$out/sample_sh4.out"

# The startup modules: the code of their .text sections alone.
mips-linux-gnu-gcc -EB -march=vr4300 -c -o "$work/startup.o" startup.S
objcopy -O binary -j .text "$work/startup.o" "$out/startup.bin"
sh4-linux-gnu-gcc -mb -Wa,--isa=sh3 -c -o "$work/startup_sh3.o" startup_sh3.S
objcopy -O binary -j .text "$work/startup_sh3.o" "$out/startup_sh3.bin"
sh4-linux-gnu-gcc -mb -m4 -c -o "$work/startup_sh4.o" startup_sh4.S
objcopy -O binary -j .text "$work/startup_sh4.o" "$out/startup_sh4.bin"
