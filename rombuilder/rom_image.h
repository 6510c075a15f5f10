// The 1 MB picture of what the ROM-writer files will hold, the map of which
// of its bytes belong to the output, and the assembly of the user program's
// records into them.
#pragma once

#include <cstdint>

#include "srecord_reader.h"

constexpr std::uint32_t ROM_IMAGE_SIZE = 0x100000;
// The single ROM of the "/3" layout occupies image offsets 0x0000-0x7FFF.
constexpr std::uint32_t SH3_ROM_SIZE = 0x8000;

struct RomImage {
    unsigned char bytes[ROM_IMAGE_SIZE];
};

// One bit per image byte, the most significant bit of a map byte for the
// lowest of its eight offsets. A set bit means that the image byte is written
// out. Bits are only ever set.
struct ValidByteMap {
    unsigned char bits[ROM_IMAGE_SIZE / 8];
};

// Both live in the work memory, zero-filled at the start of the program.
extern RomImage& rom_image;
extern ValidByteMap& valid_byte_map;

void set_valid_bit(std::uint32_t offset);
// Sets the bits of count image bytes from the offset on: a record's run of
// bytes, whole map bytes at a time.
void set_valid_bits(std::uint32_t offset, std::uint32_t count);
// True when the image byte at the offset is written out.
bool test_valid_bit(std::uint32_t offset);

// Readies the assembly for the first record: no load base yet, no S3 data.
void start_assembly();

// Reads the rest of a record whose head read_record_head gave, checks it and
// places it. 0: an S0 or S3 record was accepted; 1: the S7 record was
// accepted and the summary printed, and the driver closes the user program;
// a negative reader code: the record's data or checksum could not be read. A
// broken rule prints its message and ends the program with status 3.
int assemble_record(SRecordReader& reader, int type, std::int32_t count, std::uint32_t address);
