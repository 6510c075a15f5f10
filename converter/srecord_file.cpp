#include "output_passes.h"
#include "section_table.h"

#include "platform.h"
#include "srecord.h"

#include <cstdint>

namespace {

constexpr std::uint32_t RECORD_DATA_SIZE = 32;

[[noreturn]] void fail_output() { fail(2, "ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)"); }

void write_section_records(std::FILE* input, std::FILE* output, const SectionEntry& entry)
{
    std::printf(" \"%s\"\t: ", entry.name);
    if (!seek_from_start(input, entry.file_offset)) fail(2, "ERROR : fseek失敗(3)");
    std::uint32_t address = entry.mem_addr;
    for (std::uint32_t done = 0; done < entry.size;) {
        const std::uint32_t left = entry.size - done;
        const std::uint32_t chunk = left < RECORD_DATA_SIZE ? left : RECORD_DATA_SIZE;
        if (std::fread(work_buffer, 1, chunk, input) != chunk) {
            fail(2, "ERROR : ｾｸｼｮﾝ読込みに失敗(EOF,ERROR)しました。");
        }
        if (write_srecord(output, 3, static_cast<int>(chunk), address, work_buffer) != 0) fail_output();
        address += chunk;
        done += chunk;
    }
    std::printf("0x%.8X～0x%.8X  0x%.8X[ﾊﾞｲﾄ]\n", static_cast<unsigned>(entry.mem_addr),
                static_cast<unsigned>(address - 1), static_cast<unsigned>(address - entry.mem_addr));
}

}  // namespace

void write_srecord_file(std::FILE* input, const char* input_name, const char* srecord_name)
{
    std::printf("## Sﾚｺｰﾄﾞ･ﾌｧｲﾙの出力\n");
    // Opening the object file itself for writing would empty it.
    std::FILE* output = same_existing_file(srecord_name, input_name) ? nullptr : open_text_output(srecord_name);
    if (output == nullptr) fail(2, "ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。", srecord_name);

    const std::string_view header = srecord_header_text(srecord_name);
    if (write_srecord(output, 0, static_cast<int>(header.size()), 0,
                      reinterpret_cast<const unsigned char*>(header.data())) != 0) {
        fail_output();
    }
    for (std::int32_t i = 0; i < section_table.count; ++i) {
        const SectionEntry& entry = section_table.entries[i];
        if (is_loadable(entry)) write_section_records(input, output, entry);
    }
    if (write_srecord(output, 7, 0, entry_address, nullptr) != 0) fail_output();
    // The last buffered lines are stored only now; a full disk shows here.
    if (!close_file(output)) fail_output();
}
