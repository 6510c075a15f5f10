// What one run of flashpack is asked to build, set once from the command line.
#pragma once

#include <cstdint>

enum OutputMode {
    OUTPUT_SINGLE = 1,  // one output file
    OUTPUT_PAIR = 2,    // even image bytes to output file 0, odd ones to output file 1
};

// The startup module fills image offsets 0x000-0x3FF; the user program's
// first byte follows at offset 0x400.
constexpr std::uint32_t STARTUP_REGION_SIZE = 1024;

extern OutputMode output_mode;
// The layout of the SH-3 board's single 256 Kbit ROM (option "/3"); it keeps
// output_mode at OUTPUT_SINGLE.
extern bool sh3_single_rom;
// The ROM address that the first image byte takes in the output files.
extern std::uint32_t output_address;
// Names as given on the command line; the second is null outside pair mode.
extern const char* output_file_name[2];
// The two inputs, kept so that no output file may overwrite them.
extern const char* startup_module_name;
extern const char* user_program_name;
