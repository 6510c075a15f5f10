// Expected console lines, made independently of the program from what its
// users see.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A section's progress line of the output passes.
std::string range_line(std::string_view name, std::uint32_t address, std::uint32_t size);

// One line of the section listing.
std::string listing_line(int index, bool loadable, std::uint32_t file_offset, std::uint32_t address,
                         std::uint32_t size, std::string_view name);
