#include "output_passes.h"
#include "pass_messages.h"
#include "section_table.h"

#include "platform.h"

#include <cstdint>
#include <cstring>

namespace {

// A section is copied in chunks of WORK_BUFFER_SIZE bytes, counted from its
// start: a chunk that cannot be read in full ends the run, and the chunks
// before it are in the file. Many chunks go in one read and one write, so
// that a program of many megabytes costs a few hundred calls, not tens of
// thousands; a gap is written from the same block filled with 0xFF.
constexpr std::size_t CHUNKS_PER_BLOCK = 64;
constexpr std::size_t BLOCK_SIZE = CHUNKS_PER_BLOCK * WORK_BUFFER_SIZE;
unsigned char block[BLOCK_SIZE];

// One byte for each address of a 32-bit memory.
constexpr std::uint64_t IMAGE_MOST = std::uint64_t{1} << 32;

std::size_t smaller(std::uint32_t left, std::size_t most) { return left < most ? left : most; }

void write_block(std::FILE* output, std::size_t length)
{
    if (std::fwrite(block, 1, length, output) != length) fail_output();
}

void write_fill(std::FILE* output, std::uint32_t length)
{
    std::memset(block, 0xFF, smaller(length, BLOCK_SIZE));
    while (length > 0) {
        const std::size_t part = smaller(length, BLOCK_SIZE);
        write_block(output, part);
        length -= static_cast<std::uint32_t>(part);
    }
}

// The ordinary way: the section from done on, through the block. A chunk
// counts from the section's start wherever the copy begins.
void copy_through_block(std::FILE* input, std::FILE* output, const SectionEntry& entry, std::uint32_t done)
{
    while (done < entry.size) {
        const std::size_t part = smaller(entry.size - done, BLOCK_SIZE);
        const std::size_t delivered = std::fread(block, 1, part, input);
        if (delivered != part) {
            // The chunks that did arrive in full are written, as a copy
            // chunk by chunk writes them before its read comes short.
            const std::uint32_t arrived = done + static_cast<std::uint32_t>(delivered);
            const std::uint32_t whole_end = arrived - arrived % std::uint32_t{WORK_BUFFER_SIZE};
            if (whole_end > done) write_block(output, whole_end - done);
            fail_section_read(output);
        }
        write_block(output, part);
        done += static_cast<std::uint32_t>(part);
    }
}

// Returns the running end: the address just past the section.
std::uint32_t copy_section(std::FILE* input, std::FILE* output, const SectionEntry& entry)
{
    print_section_name(entry);
    if (!seek_from_start(input, entry.file_offset)) fail_keeping_output(output, 2, "ERROR : fseek失敗(4)");
    std::uint32_t done = 0;
    // A section of a block or more the host moves from file to file itself,
    // where it can, in whole chunks; whatever stopped it, the ordinary way
    // meets again on the rest and reports. Such a section is larger than the
    // stream's buffer and would push what waits there to the file while it
    // is written in any case: a full disk shows at the same step.
    if (entry.size >= BLOCK_SIZE) {
        if (std::fflush(output) != 0) fail_output();
        done = move_whole_units(input, entry.file_offset, output, entry.size, std::uint32_t{WORK_BUFFER_SIZE});
        if (done > 0 && !resume_input_at(input, std::uint64_t{entry.file_offset} + done)) fail_section_read(output);
    }
    copy_through_block(input, output, entry, done);
    const std::uint32_t running_end = entry.mem_addr + entry.size;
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
    const bool replaces_other = refuses_output(binary_name, input_name, OtherName::input) ||
                                refuses_output(binary_name, srecord_name, OtherName::output_written);
    // The stream keeps its buffer: a block larger than the buffer goes to the
    // file mostly straight from here, while a small section waits in it, so a
    // full disk shows at the same step as with a copy chunk by chunk.
    std::FILE* output = replaces_other ? nullptr : open_binary_output(binary_name);
    if (output == nullptr) fail(2, "ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。", binary_name);
    // A gap of gigabytes into the null device would be written only to be
    // thrown away, so it is not; the sections are still copied, since a
    // section that cannot be read fails the run all the same.
    const bool discarded = is_null_device_name(binary_name);

    // The image holds at most 2^32 bytes, one for each address, counted from
    // its first section's address with the fills between sections. A section
    // that starts below the running end goes back over what was written; one
    // that starts or ends past 2^32 in that count has come round the top of
    // memory onto the image's first bytes. The running end itself counts
    // modulo 2^32, so that a section below the image's first address may
    // follow one that reaches the top.
    std::uint32_t first_address = 0;
    std::uint64_t image_length = 0;
    std::uint32_t running_end = 0;
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < section_table.count; ++i) {
        const SectionEntry& entry = section_table.entries[i];
        if (!is_loadable(entry)) continue;
        if (written == 0) first_address = entry.mem_addr;
        const std::uint64_t starts_at = static_cast<std::uint32_t>(entry.mem_addr - first_address);
        if (written > 0) {
            const bool written_over = entry.mem_addr < running_end || starts_at < image_length ||
                                      starts_at + entry.size > IMAGE_MOST;
            if (written_over) fail_keeping_output(output, 3, "ERROR : ｱﾄﾞﾚｽが前に戻っています。");
            if (entry.mem_addr != running_end && !discarded) write_fill(output, entry.mem_addr - running_end);
        }
        running_end = copy_section(input, output, entry);
        image_length = starts_at + entry.size;
        ++written;
    }
    if (!close_file(output)) fail_output();
}
