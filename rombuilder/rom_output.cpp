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

// Every image offset p + phase, p + phase + stride, ... goes to ROM address
// output_address + p / stride. The single layout takes all offsets (stride
// 1), the even and odd ROMs of a pair every second one (stride 2, phase 0
// or 1).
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

// Opening an output file empties it: never when it is one of the inputs or
// the other output of the run.
bool overwrites_another_file(const char* name)
{
    const char* others[] = {startup_module_name, user_program_name, output_file_name[0],
                            output_file_name[1]};
    for (const char* other : others) {
        if (other != nullptr && other != name && same_existing_file(name, other)) return true;
    }
    return false;
}

// The image offset at or after p (in steps of the stride) where a marked
// byte may stand. Whole map bytes without a mark are passed over at once.
std::uint32_t skip_unmarked(std::uint32_t p)
{
    while (p < ROM_IMAGE_SIZE && p % 8 == 0 && valid_byte_map.bits[p / 8] == 0) p += 8;
    return p;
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

    const std::uint32_t s = layout.stride;
    const std::uint32_t h = layout.phase;
    std::uint32_t last_address = output_address;
    std::uint32_t p = 0;
    while (p < ROM_IMAGE_SIZE) {
        p = skip_unmarked(p);
        if (p >= ROM_IMAGE_SIZE) break;
        std::uint32_t j = 0;
        for (std::uint32_t n = p + h; j < RUN_LENGTH && n < ROM_IMAGE_SIZE && test_valid_bit(n) == 1;
             n += s) {
            run_buffer[j++] = rom_image.bytes[n];
        }
        if (j > 0) {
            // ROM addresses wrap round at 2^32 like the ROM writer's.
            if (write_srecord(stream, 3, static_cast<int>(j), output_address + p / s, run_buffer) < 0) {
                return abandon(stream);
            }
            p += s * j;
            last_address = output_address + p / s - 1;
        } else {
            p += s;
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
