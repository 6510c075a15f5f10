/*
 * Builds loadconv's console lines that carry a name or numbers, formatting the numbers with
 * snprintf into fixed buffers and appending the quoted names.
 */
#include "loadconv_expected.h"

#include <cstdio>

std::string cannot_open_output(std::string_view name)
{
    return "ERROR : ﾌｧｲﾙ " + std::string(name) + " がﾗｲﾄでｵｰﾌﾟﾝできません。";
}

std::string entry_line(std::uint32_t address)
{
    char text[64];
    std::snprintf(text, sizeof text, " 開始ｱﾄﾞﾚｽ = 0x%08X\n", address);
    return text;
}

std::string listing_line(int index, bool loadable, std::uint32_t file_offset, std::uint32_t address,
                         std::uint32_t size, std::string_view name)
{
    char text[128];
    // %-3d left-justifies the index in three columns, and '*' marks a loadable section.
    std::snprintf(text, sizeof text, " %-3d : %c 0x%08X 0x%08X 0x%08X ", index, loadable ? '*' : ' ',
                  file_offset, address, size);
    // The name is appended after the buffer, so its length is not bound by it.
    return text + ("\"" + std::string(name) + "\"\n");
}

std::string range_line(std::string_view name, std::uint32_t address, std::uint32_t size)
{
    char text[128];
    // The end is inclusive: address 0x1000 and size 0x10 give 0x00001000～0x0000100F.
    std::snprintf(text, sizeof text, "0x%08X～0x%08X  0x%08X[ﾊﾞｲﾄ]\n", address, address + size - 1, size);
    return " \"" + std::string(name) + "\"\t: " + text;
}
