#include "rom_output.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform.h"
#include "rom_image.h"
#include "run_settings.h"
#include "srecord.h"

namespace {

// One S3 record's data: a stretch of marked bytes, cut at 32.
constexpr int RUN_LENGTH = 32;
unsigned char run_buffer[RUN_LENGTH];

// The lines of a file are formatted one after another into one block of
// text, written with one call whenever the next line might not fit: a ROM
// file of a whole image is tens of thousands of records.
constexpr std::size_t BLOCK_TEXT_SIZE = 1 << 18;
char* const block_text = static_cast<char*>(take_work_memory(BLOCK_TEXT_SIZE));
std::size_t block_length = 0;

bool write_block(std::FILE* stream)
{
    const bool written = std::fwrite(block_text, 1, block_length, stream) == block_length;
    block_length = 0;
    return written;
}

// The arguments of write_srecord; false when an earlier block could not be
// written.
bool add_record(std::FILE* stream, int type, int length, std::uint32_t address, const unsigned char* data)
{
    if (block_length + SREC_LINE_CAPACITY > BLOCK_TEXT_SIZE && !write_block(stream)) return false;
    block_length += static_cast<std::size_t>(format_srecord(block_text + block_length, type, length, address, data));
    return true;
}

// Every image offset position + phase, position + phase + stride, ... goes to
// ROM address output_address + position / stride. The single layout takes
// all offsets (stride 1), the even and odd ROMs of a pair every second one
// (stride 2, phase 0 or 1).
struct Layout {
    const char* start_message;
    std::uint32_t stride;
    std::uint32_t phase;
};

const Layout SINGLE_LAYOUT = {"## ROMの出力開始ｱﾄﾞﾚｽ : %.8lX\n", 1, 0};
const Layout EVEN_LAYOUT = {"## 偶数ROMの出力開始ｱﾄﾞﾚｽ : %.8lX\n", 2, 0};
const Layout ODD_LAYOUT = {"## 奇数ROMの出力開始ｱﾄﾞﾚｽ : %.8lX\n", 2, 1};

// The map bits of the 64 image offsets from the multiple of eight at or below
// the offset on, the lowest offset's in the highest bit; bits past the end of
// the image are clear.
std::uint64_t map_word(std::uint32_t offset)
{
    const unsigned char* bytes = valid_byte_map.bits + offset / 8;
    const std::size_t available = static_cast<std::size_t>(std::end(valid_byte_map.bits) - bytes);
    std::uint64_t word = 0;
    if (available >= 8) {
        for (std::size_t k = 0; k < 8; ++k) word = word << 8 | bytes[k];
    } else {
        for (std::size_t k = 0; k < 8; ++k) word = word << 8 | (k < available ? bytes[k] : 0u);
    }
    return word;
}

// How many image bytes from the offset on, a stride apart (1 or 2), are
// marked, up to the limit. The map is read 64 bits at a time: a whole record's
// run is usually decided by one word.
template <std::uint32_t STRIDE>
std::uint32_t marked_run(std::uint32_t offset, std::uint32_t limit)
{
    // Which of 64 offsets in a row the stride takes, counted from the highest
    // bit.
    constexpr std::uint64_t TAKEN_BY_STRIDE = STRIDE == 1 ? ~std::uint64_t{0} : 0xAAAAAAAAAAAAAAAAu;
    std::uint32_t count = 0;
    while (count < limit && offset < ROM_IMAGE_SIZE) {
        // The offset's bit and the bits of the offsets after it in the word.
        const unsigned skipped = offset % 8;
        const std::uint64_t bits = map_word(offset) << skipped;
        const std::uint64_t unmarked = TAKEN_BY_STRIDE & ~bits & (~std::uint64_t{0} << skipped);
        // The offsets ahead of the first unmarked one that the stride takes:
        // all of those in the word when none is unmarked, and the run then
        // goes on in the next word.
        const unsigned ahead = unmarked == 0 ? 64 - skipped : static_cast<unsigned>(std::countl_zero(unmarked));
        const std::uint32_t marked = (ahead + STRIDE - 1) / STRIDE;
        const std::uint32_t taken = marked < limit - count ? marked : limit - count;
        count += taken;
        offset += taken * STRIDE;
        if (unmarked != 0) break;
    }
    return count;
}

int report_write_error()
{
    console_printf("ERROR : ﾗｲﾄ･ｴﾗｰ発生(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ等)\n");
    return 3;
}

// After a failed record the file is closed as far as it got.
int abandon(std::FILE* stream)
{
    close_file(stream);
    return report_write_error();
}

// Opening an output file empties it: never when it is one of the inputs, and
// never when the other output of the run names the same file, before or after
// it is written. Output file 0 is written first.
bool overwrites_another_file(const char* name)
{
    if (refuses_output(name, startup_module_name, OtherName::input) ||
        refuses_output(name, user_program_name, OtherName::input)) {
        return true;
    }
    return name == output_file_name[0] ? refuses_output(name, output_file_name[1], OtherName::output_to_write)
                                       : refuses_output(name, output_file_name[0], OtherName::output_written);
}

// The position at or after this one (in steps of the stride) where a marked
// byte may stand. Whole map bytes without a mark are passed over at once.
std::uint32_t skip_unmarked(std::uint32_t position)
{
    while (position < ROM_IMAGE_SIZE && position % 8 == 0 && valid_byte_map.bits[position / 8] == 0) {
        position += 8;
    }
    return position;
}

// Adds the S3 records of a layout with this stride, in ROM address order, and
// gives the ROM address of the last byte written (the output address when
// there is none); false when a block could not be written. The stride is a
// constant, so that the walk divides by shifting and the odd and even bytes
// are gathered side by side.
template <std::uint32_t STRIDE>
bool add_data_records(std::FILE* stream, std::uint32_t phase, std::uint32_t& last_address)
{
    last_address = output_address;
    std::uint32_t position = 0;
    while (position < ROM_IMAGE_SIZE) {
        position = skip_unmarked(position);
        if (position >= ROM_IMAGE_SIZE) break;
        const std::uint32_t first = position + phase;
        const std::uint32_t run_length = marked_run<STRIDE>(first, RUN_LENGTH);
        if (run_length == 0) {
            position += STRIDE;
            continue;
        }
        const unsigned char* data = rom_image.bytes + first;
        if (STRIDE > 1) {
            for (std::uint32_t k = 0; k < run_length; ++k) run_buffer[k] = data[k * STRIDE];
            data = run_buffer;
        }
        // ROM addresses wrap round at 2^32 like the ROM writer's.
        const std::uint32_t address = output_address + position / STRIDE;
        if (!add_record(stream, 3, static_cast<int>(run_length), address, data)) return false;
        position += STRIDE * run_length;
        last_address = output_address + position / STRIDE - 1;
    }
    return true;
}

int write_layout(const Layout& layout, const char* name)
{
    console_printf(layout.start_message, static_cast<unsigned long>(output_address));
    // The records go out in blocks of their own; nothing is printed until the
    // file is complete, so where a write fails does not show.
    std::FILE* stream = overwrites_another_file(name) ? nullptr : open_text_block_output(name);
    if (stream == nullptr) {
        console_printf("ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。\n", name);
        return 3;
    }

    block_length = 0;
    std::string_view header = srecord_header_text(name);
    if (!add_record(stream, 0, static_cast<int>(header.size()), 0,
                    reinterpret_cast<const unsigned char*>(header.data()))) {
        return abandon(stream);
    }

    std::uint32_t last_address = output_address;
    const bool records_added = layout.stride == 1 ? add_data_records<1>(stream, layout.phase, last_address)
                                                  : add_data_records<2>(stream, layout.phase, last_address);
    if (!records_added) return abandon(stream);

    if (!add_record(stream, 7, 0, output_address, nullptr) || !write_block(stream)) return abandon(stream);
    // The last lines reach the disk only now: a full disk shows here.
    if (!close_file(stream)) return report_write_error();

    unsigned long size = static_cast<std::uint32_t>(last_address - output_address + 1);
    console_printf("      　　　最終ｱﾄﾞﾚｽ : %.8lX, ｻｲｽﾞ=%lu(%.8lX)\n", static_cast<unsigned long>(last_address),
                size, size);
    return 0;
}

// The SH-3 board's single ROM holds the even bytes of the first 32 KB in its
// lower half and the odd bytes in its upper half. Image offsets 0x8000-0xFFFF
// serve as scratch: in this layout no record reaches them, so nothing there
// is marked and nothing there is written.
void reorder_for_sh3_rom()
{
    unsigned char* image = rom_image.bytes;
    unsigned char* scratch = image + SH3_ROM_SIZE;
    constexpr std::uint32_t half = SH3_ROM_SIZE / 2;
    for (std::uint32_t k = 0; k < half; ++k) {
        scratch[k] = image[2 * k];
        scratch[half + k] = image[2 * k + 1];
    }
    std::memcpy(image, scratch, SH3_ROM_SIZE);
}

}  // namespace

int write_rom_output()
{
    if (sh3_single_rom) {
        console_printf("## SH-3用 256Kbit ROM一個のROMｲﾒｰｼﾞの出力\n");
        reorder_for_sh3_rom();
    }
    if (output_mode == OUTPUT_PAIR) {
        int status = write_layout(EVEN_LAYOUT, output_file_name[0]);
        if (status != 0) return status;
        return write_layout(ODD_LAYOUT, output_file_name[1]);
    }
    return write_layout(SINGLE_LAYOUT, output_file_name[0]);
}
