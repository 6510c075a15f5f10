// Expected console lines and S-record files, made independently of the
// program from what its users see.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One S-record line with its CR LF: type 0 (address field 0000), 3 or 7.
std::string srec_line(int type, std::uint32_t address, std::string_view data);

// The S3 lines of one section: 32 bytes a line from its memory address.
std::string srec_data(std::uint32_t address, std::string_view data);

// A section's progress line of the output passes.
std::string range_line(std::string_view name, std::uint32_t address, std::uint32_t size);

// One line of the section listing.
std::string listing_line(int index, bool loadable, std::uint32_t file_offset, std::uint32_t address,
                         std::uint32_t size, std::string_view name);
