#include "expected_text.h"

#include <cstdio>

namespace {

void add_hex(std::string& line, unsigned value, unsigned& sum)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value & 0xFFu);
    line += digits;
    sum += value & 0xFFu;
}

}  // namespace

std::string srec_line(int type, std::uint32_t address, std::string_view data)
{
    const int address_bytes = type == 0 ? 2 : 4;
    if (type == 0) address = 0;
    std::string line = "S" + std::to_string(type);
    unsigned sum = 0;
    add_hex(line, static_cast<unsigned>(data.size() + address_bytes + 1), sum);
    for (int i = address_bytes - 1; i >= 0; --i) add_hex(line, address >> (8 * i), sum);
    for (char c : data) add_hex(line, static_cast<unsigned char>(c), sum);
    unsigned ignored = 0;
    add_hex(line, ~sum, ignored);
    return line + "\r\n";
}

std::string srec_data(std::uint32_t address, std::string_view data)
{
    std::string lines;
    for (std::size_t done = 0; done < data.size(); done += 32) {
        lines += srec_line(3, address + static_cast<std::uint32_t>(done), data.substr(done, 32));
    }
    return lines;
}

std::string range_line(std::string_view name, std::uint32_t address, std::uint32_t size)
{
    char text[128];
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
