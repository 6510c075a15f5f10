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
    std::FILE* stream = overwrites_another_file(name) ? nullptr : open_text_output(name);
    if (stream == nullptr) {
        console_printf("ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。\n", name);
        return 3;
    }

    std::string_view header = srecord_header_text(name);
    if (write_srecord(stream, 0, static_cast<int>(header.size()), 0,
                      reinterpret_cast<const unsigned char*>(header.data())) < 0) {
        return abandon(stream);
    }

    const std::uint32_t stride = layout.stride;
    std::uint32_t last_address = output_address;
    std::uint32_t position = 0;
    while (position < ROM_IMAGE_SIZE) {
        position = skip_unmarked(position);
        if (position >= ROM_IMAGE_SIZE) break;
        std::uint32_t run_length = 0;
        for (std::uint32_t offset = position + layout.phase;
             run_length < RUN_LENGTH && offset < ROM_IMAGE_SIZE && test_valid_bit(offset); offset += stride) {
            run_buffer[run_length++] = rom_image.bytes[offset];
        }
        if (run_length > 0) {
            // ROM addresses wrap round at 2^32 like the ROM writer's.
            const std::uint32_t address = output_address + position / stride;
            if (write_srecord(stream, 3, static_cast<int>(run_length), address, run_buffer) < 0) {
                return abandon(stream);
            }
            position += stride * run_length;
            last_address = output_address + position / stride - 1;
        } else {
            position += stride;
        }
    }

    if (write_srecord(stream, 7, 0, output_address, nullptr) < 0) return abandon(stream);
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
