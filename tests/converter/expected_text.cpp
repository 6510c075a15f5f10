/*
 * Formats expected console lines with snprintf and wraps the quoted section name around them.
 */
#include "expected_text.h"

#include <cstdio>

std::string range_line(std::string_view name, std::uint32_t address, std::uint32_t size)
{
    char text[128];
    // The end is address + size - 1 in 32 bits, so a size of 0 shows an end one below the start.
    std::snprintf(text, sizeof text, "0x%08X～0x%08X  0x%08X[ﾊﾞｲﾄ]\n", address, address + size - 1, size);
    return " \"" + std::string(name) + "\"\t: " + text;
}

std::string listing_line(int index, bool loadable, std::uint32_t file_offset, std::uint32_t address,
                         std::uint32_t size, std::string_view name)
{
    char text[128];
    std::snprintf(text, sizeof text, " %-3d : %c 0x%08X 0x%08X 0x%08X ", index, loadable ? '*' : ' ',
                  file_offset, address, size);
    return text + ("\"" + std::string(name) + "\"\n");
}
