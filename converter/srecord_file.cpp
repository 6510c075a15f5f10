#include "output_passes.h"
#include "pass_messages.h"
#include "section_table.h"

#include "platform.h"
#include "srecord.h"

#include <cstdint>

namespace {

constexpr std::uint32_t RECORD_DATA_SIZE = SREC_S3_DATA;

// A section goes through in blocks of whole records, as many as work_buffer
// holds: a program of many megabytes is millions of records. The lines of
// many blocks are gathered into one text and written with one call, at the
// latest when the section ends: a write that large goes to the file mostly
// straight from here, not through the stream's buffer.
constexpr std::uint32_t BLOCK_SIZE = WORK_BUFFER_SIZE / RECORD_DATA_SIZE * RECORD_DATA_SIZE;
constexpr std::size_t S3_LINE_LENGTH = 2 + 2 + 8 + 2 * RECORD_DATA_SIZE + 2 + 2;
constexpr std::size_t BLOCK_TEXT_SIZE = (BLOCK_SIZE / RECORD_DATA_SIZE - 1) * S3_LINE_LENGTH + SREC_LINE_CAPACITY;
constexpr std::size_t BLOCKS_PER_TEXT = 24;
char section_text[BLOCKS_PER_TEXT * BLOCK_TEXT_SIZE];
std::size_t section_text_length = 0;

void write_section_text(std::FILE* output)
{
    const std::size_t size = section_text_length;
    section_text_length = 0;
    if (std::fwrite(section_text, 1, size, output) != size) fail_output();
}

// Adds the records of the first length bytes of work_buffer, the first at
// address, to the section's text.
void add_block_records(std::FILE* output, std::uint32_t address, std::uint32_t length)
{
    if (section_text_length + BLOCK_TEXT_SIZE > sizeof section_text) write_section_text(output);
    section_text_length += format_s3_records(section_text + section_text_length, address, work_buffer, length);
}

// A section cut short ends the run with the section read message, after the
// records of whatever whole records did arrive.
void write_section_records(std::FILE* input, std::FILE* output, const SectionEntry& entry)
{
    std::uint32_t address = entry.mem_addr;
    for (std::uint32_t done = 0; done < entry.size;) {
        const std::uint32_t left = entry.size - done;
        const std::uint32_t block = left < BLOCK_SIZE ? left : BLOCK_SIZE;
        const auto delivered = static_cast<std::uint32_t>(std::fread(work_buffer, 1, block, input));
        // Of a block cut short, the whole records that did arrive are
        // written before the failure, just as reading record by record does.
        const std::uint32_t complete = delivered == block ? block : delivered - delivered % RECORD_DATA_SIZE;
        if (complete > 0) add_block_records(output, address, complete);
        if (delivered != block) {
            write_section_text(output);
            fail_section_read(output);
        }
        address += block;
        done += block;
    }
    write_section_text(output);
}

// For the null device: its records would be formatted only to be thrown
// away, so they are not; the section is still read through, since a section
// that cannot be read fails the run all the same. The host passes it to the
// null device itself where it can; the rest, and whatever stopped the host,
// is read into the section text, idle then, in blocks many times larger than
// a block of records.
void read_section_through(std::FILE* input, std::FILE* output, const SectionEntry& entry)
{
    if (std::fflush(output) != 0) fail_output();
    std::uint32_t done = move_whole_units(input, entry.file_offset, output, entry.size, 1);
    if (done > 0 && !resume_input_at(input, std::uint64_t{entry.file_offset} + done)) fail_section_read(output);
    while (done < entry.size) {
        const std::uint32_t left = entry.size - done;
        const std::uint32_t part = left < sizeof section_text ? left : sizeof section_text;
        if (std::fread(section_text, 1, part, input) != part) fail_section_read(output);
        done += part;
    }
}

void write_section(std::FILE* input, std::FILE* output, const SectionEntry& entry, bool discarded)
{
    print_section_name(entry);
    if (!seek_from_start(input, entry.file_offset)) fail_keeping_output(output, 2, "ERROR : fseek失敗(3)");
    if (discarded) {
        read_section_through(input, output, entry);
    } else {
        write_section_records(input, output, entry);
    }
    print_section_range(entry, entry.mem_addr + entry.size);
}

}  // namespace

void write_srecord_file(std::FILE* input, const char* input_name, const char* srecord_name,
                        const char* binary_name)
{
    console_printf("## Sﾚｺｰﾄﾞ･ﾌｧｲﾙの出力\n");
    // Opening the object file for writing would empty it; and an S-record file
    // that the binary image would replace is refused before it is written.
    const bool replaces_other = refuses_output(srecord_name, input_name, OtherName::input) ||
                                refuses_output(srecord_name, binary_name, OtherName::output_to_write);
    std::FILE* output = replaces_other ? nullptr : open_text_output(srecord_name);
    if (output == nullptr) fail(2, "ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。", srecord_name);
    const bool discarded = is_null_device_name(srecord_name);

    const std::string_view header = srecord_header_text(srecord_name);
    if (write_srecord(output, 0, static_cast<int>(header.size()), 0,
                      reinterpret_cast<const unsigned char*>(header.data())) != 0) {
        fail_output();
    }
    for (std::int32_t i = 0; i < section_table.count; ++i) {
        const SectionEntry& entry = section_table.entries[i];
        if (is_loadable(entry)) write_section(input, output, entry, discarded);
    }
    if (write_srecord(output, 7, 0, entry_address, nullptr) != 0) fail_output();
    // The last buffered lines are stored only now; a full disk shows here.
    if (!close_file(output)) fail_output();
}
