#include "rom_output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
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
char block_text[1 << 16];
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
    if (block_length + SREC_LINE_CAPACITY > sizeof block_text && !write_block(stream)) return false;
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

// How many image bytes from the offset on, a stride apart, are marked, up to
// the limit. A map byte with every bit set vouches for the rest of its eight
// offsets at once.
std::uint32_t marked_run(std::uint32_t offset, std::uint32_t stride, std::uint32_t limit)
{
    std::uint32_t count = 0;
    while (count < limit && offset < ROM_IMAGE_SIZE) {
        if (valid_byte_map.bits[offset / 8] == 0xFF) {
            const std::uint32_t in_map_byte = (7 - offset % 8) / stride + 1;
            const std::uint32_t taken = in_map_byte < limit - count ? in_map_byte : limit - count;
            count += taken;
            offset += taken * stride;
        } else if (test_valid_bit(offset)) {
            ++count;
            offset += stride;
        } else {
            break;
        }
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
// it is written.
bool overwrites_another_file(const char* name)
{
    const char* others[] = {startup_module_name, user_program_name, output_file_name[0],
                            output_file_name[1]};
    for (const char* other : others) {
        if (other != name && writes_over(name, other)) return true;
    }
    return false;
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

    const std::uint32_t stride = layout.stride;
    std::uint32_t last_address = output_address;
    std::uint32_t position = 0;
    while (position < ROM_IMAGE_SIZE) {
        position = skip_unmarked(position);
        if (position >= ROM_IMAGE_SIZE) break;
        const std::uint32_t first = position + layout.phase;
        const std::uint32_t run_length = marked_run(first, stride, RUN_LENGTH);
        if (run_length > 0) {
            const unsigned char* data = rom_image.bytes + first;
            if (stride > 1) {
                for (std::uint32_t k = 0; k < run_length; ++k) run_buffer[k] = rom_image.bytes[first + k * stride];
                data = run_buffer;
            }
            // ROM addresses wrap round at 2^32 like the ROM writer's.
            const std::uint32_t address = output_address + position / stride;
            if (!add_record(stream, 3, static_cast<int>(run_length), address, data)) return abandon(stream);
            position += stride * run_length;
            last_address = output_address + position / stride - 1;
        } else {
            position += stride;
        }
    }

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
