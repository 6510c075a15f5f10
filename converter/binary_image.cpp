#include "output_passes.h"
#include "pass_messages.h"
#include "section_table.h"

#include "platform.h"

#include <cstdint>
#include <cstring>

namespace {

// Gaps between sections can be hundreds of megabytes; they go out a block at
// a time.
unsigned char fill_block[1 << 16];

void write_fill(std::FILE* output, std::uint32_t length)
{
    std::memset(fill_block, 0xFF, sizeof fill_block);
    while (length > 0) {
        const std::size_t part = length < sizeof fill_block ? length : sizeof fill_block;
        if (std::fwrite(fill_block, 1, part, output) != part) fail_output();
        length -= static_cast<std::uint32_t>(part);
    }
}

// Returns the running end: the address just past the section.
std::uint32_t copy_section(std::FILE* input, std::FILE* output, const SectionEntry& entry)
{
    print_section_name(entry);
    if (!seek_from_start(input, entry.file_offset)) fail(2, "ERROR : fseek失敗(4)");
    std::uint32_t running_end = entry.mem_addr;
    for (std::uint32_t done = 0; done < entry.size;) {
        const std::uint32_t left = entry.size - done;
        const std::size_t chunk = left < WORK_BUFFER_SIZE ? left : WORK_BUFFER_SIZE;
        if (std::fread(work_buffer, 1, chunk, input) != chunk) fail_section_read();
        if (std::fwrite(work_buffer, 1, chunk, output) != chunk) fail_output();
        running_end += static_cast<std::uint32_t>(chunk);
        done += static_cast<std::uint32_t>(chunk);
    }
    print_section_range(entry, running_end);
    return running_end;
}

}  // namespace

void write_binary_image(std::FILE* input, const char* binary_name, const char* input_name,
                        const char* srecord_name)
{
    console_printf("## ﾊﾞｲﾅﾘ･ﾌｧｲﾙの出力\n");
    // Opening the object file or the finished S-record file for writing would
    // empty it.
    const bool replaces_other = writes_over(binary_name, input_name) || writes_over(binary_name, srecord_name);
    std::FILE* output = replaces_other ? nullptr : open_binary_output(binary_name);
    if (output == nullptr) fail(2, "ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。", binary_name);
    // A gap of gigabytes into the null device would be written only to be
    // thrown away, so it is not; the sections are still copied, since a
    // section that cannot be read fails the run all the same.
    const bool discarded = is_null_device_name(binary_name);

    std::uint32_t running_end = 0;
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < section_table.count; ++i) {
        const SectionEntry& entry = section_table.entries[i];
        if (!is_loadable(entry)) continue;
        if (written >= 1 && entry.mem_addr != running_end) {
            if (entry.mem_addr < running_end) fail(3, "ERROR : ｱﾄﾞﾚｽが前に戻っています。");
            if (!discarded) write_fill(output, entry.mem_addr - running_end);
        }
        running_end = copy_section(input, output, entry);
        ++written;
    }
    if (!close_file(output)) fail_output();
}
