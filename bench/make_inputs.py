#!/usr/bin/env python3
"""Makes the benchmark's inputs in a folder: large executables for loadconv,
and a startup module with a user program that fills flashpack's whole image."""
import os
import struct
import sys

SHT_PROGBITS, SHT_STRTAB = 1, 3
SHF_ALLOC, SHF_EXECINSTR = 0x2, 0x4


def elf_executable(path, sections, entry):
    """A big-endian ELF32 SH executable; sections: (name, address, size)."""
    names = b"\0" + b"".join(name.encode() + b"\0" for name, _, _ in sections) + b".shstrtab\0"
    offset = 0x1000
    headers = [bytes(40)]
    name_offset = 1
    layout = []
    for name, address, size in sections:
        headers.append(struct.pack(">10I", name_offset, SHT_PROGBITS, SHF_ALLOC | SHF_EXECINSTR,
                                   address, offset, size, 0, 0, 4, 0))
        layout.append((offset, size))
        name_offset += len(name) + 1
        offset += size
    names_at = offset
    headers.append(struct.pack(">10I", name_offset, SHT_STRTAB, 0, 0, names_at, len(names), 0, 0, 1, 0))
    shoff = names_at + len(names)
    ident = b"\x7fELF" + bytes([1, 2, 1]) + bytes(9)
    header = ident + struct.pack(">HHIIIIIHHHHHH", 2, 42, 1, entry, 0, shoff, 0, 52, 0, 0, 40,
                                 len(headers), len(headers) - 1)
    with open(path, "wb") as out:
        out.write(header)
        for section_offset, size in layout:
            out.seek(section_offset)
            remaining = size
            while remaining:
                chunk = min(remaining, 1 << 20)
                out.write(os.urandom(chunk))
                remaining -= chunk
        out.seek(names_at)
        out.write(names)
        out.write(b"".join(headers))


def copy_part(source, destination, offset, size):
    """A part of a file in a file of its own, such as a section's bytes."""
    with open(source, "rb") as src, open(destination, "wb") as out:
        src.seek(offset)
        remaining = size
        while remaining:
            chunk = src.read(min(remaining, 1 << 20))
            out.write(chunk)
            remaining -= len(chunk)


def srecord(kind, address, data):
    width = 2 if kind == 0 else 4
    body = bytes([len(data) + width + 1]) + address.to_bytes(width, "big") + data
    return ("S%d%s%02X\r\n" % (kind, body.hex().upper(), ~sum(body) & 0xFF)).encode()


def user_program(path, address, size):
    """S3 records of 32 bytes that fill flashpack's image behind the startup region."""
    data = os.urandom(size)
    with open(path, "wb") as out:
        out.write(srecord(0, 0, b"user.s"))
        out.write(b"".join(srecord(3, address + i, data[i:i + 32]) for i in range(0, size, 32)))
        out.write(srecord(7, address, b""))


def main(folder):
    mib = 1 << 20
    elf_executable(os.path.join(folder, "big.elf"), [(".text", 0x8C010000, 64 * mib)], 0x8C010000)
    # The section's bytes alone: copying them is the floor of its binary image.
    copy_part(os.path.join(folder, "big.elf"), os.path.join(folder, "big.section"), 0x1000, 64 * mib)
    elf_executable(os.path.join(folder, "gap.elf"),
                   [(".text", 0x80000000, mib), (".data", 0x90000000 + mib, mib)], 0x80000000)
    with open(os.path.join(folder, "startup.bin"), "wb") as out:
        out.write(os.urandom(1024))
    user_program(os.path.join(folder, "user.s"), 0x80301000, 0x100000 - 0x400)


if __name__ == "__main__":
    main(sys.argv[1])
