#include "rom_image.h"

#include <cstring>

#include "platform.h"
#include "run_settings.h"

RomImage& rom_image = *static_cast<RomImage*>(take_work_memory(sizeof(RomImage)));
ValidByteMap& valid_byte_map = *static_cast<ValidByteMap*>(take_work_memory(sizeof(ValidByteMap)));

namespace {

// The address of the first S3 record, where the user program's image begins;
// NO_LOAD_BASE until one has come.
constexpr std::uint32_t NO_LOAD_BASE = 0xFFFFFFFF;
std::uint32_t load_base = NO_LOAD_BASE;
// The largest last-byte address of the S3 records so far, for the summary.
std::uint32_t highest_address = 0;
// The data of the latest S0 record, cut to 79 bytes, with a zero byte behind.
constexpr int S0_TEXT_SIZE = 80;
char s0_text[S0_TEXT_SIZE];

// The SH-3 board's user programs start here; "/3" is for them alone.
constexpr std::uint32_t SH3_LOAD_ADDRESS = 0x0C301800;

// An S0 record carries at most 0xFF - 3 data bytes.
unsigned char s0_buffer[0xFF];

[[noreturn]] void fail_with_address(const char* message, std::uint32_t address)
{
    console_text(message);
    fail(3, "        ADR=0x%.8lX\n", static_cast<unsigned long>(address));
}

void print_identification(std::uint32_t address)
{
    console_printf("## 最初のS3ﾚｺｰﾄﾞから");
    switch (address) {
    case 0x80301000:
        console_printf("VR4300のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n");
        break;
    case SH3_LOAD_ADDRESS:
        console_printf("SH3のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n");
        break;
    case 0x08F01000:
        console_printf("SH4のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n");
        break;
    default:
        console_printf("ｵﾌﾞｼﾞｪｸﾄの先頭ｱﾄﾞﾚｽを0x%lXとします。\n", static_cast<unsigned long>(address));
        break;
    }
}

int assemble_s0(SRecordReader& reader, std::int32_t count)
{
    // Every byte counts for the checksum, but only the first 79 fit the text.
    int code = read_data_bytes(reader, count, s0_buffer);
    if (code < 0) return code;
    code = read_hex_byte(reader);
    if (code < 0) return code;
    if (reader.running_sum != 0xFF) fail(3, "ERROR : S0ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n");

    std::size_t kept = count < S0_TEXT_SIZE - 1 ? static_cast<std::size_t>(count) : S0_TEXT_SIZE - 1;
    std::memcpy(s0_text, s0_buffer, kept);
    s0_text[kept] = '\0';
    console_printf("## S0ﾚｺｰﾄﾞの内容 : [%s]\n", s0_text);
    return 0;
}

int assemble_s3(SRecordReader& reader, std::int32_t count, std::uint32_t address)
{
    if (load_base == NO_LOAD_BASE) {
        load_base = address;
        print_identification(address);
        if (sh3_single_rom && load_base != SH3_LOAD_ADDRESS) {
            fail(3, "ERROR : SH-3専用のｵﾌﾟｼｮﾝ/3が指定されています。");
        }
    }
    if (address < load_base) {
        fail_with_address("ERROR : 最初のS3ﾚｺｰﾄﾞが先頭のﾒﾓﾘ･ｱﾄﾞﾚｽではありません。", address);
    }

    // In 64 bits, so that a record near the top of the address space cannot
    // wrap round into the image.
    std::uint64_t offset = STARTUP_REGION_SIZE + static_cast<std::uint64_t>(address - load_base);
    std::uint64_t end = offset + static_cast<std::uint64_t>(count);
    if (sh3_single_rom && end > SH3_ROM_SIZE) {
        console_printf("ERROR : ｻｲｽﾞが%dKﾊﾞｲﾄを超えています。\n", static_cast<int>(SH3_ROM_SIZE / 1024));
        fail_with_address("", address);
    }
    if (end > ROM_IMAGE_SIZE) fail_with_address("ERROR : ｱﾄﾞﾚｽが大きすぎます。\n", address);

    int code = read_data_bytes(reader, count, rom_image.bytes + offset);
    if (code < 0) return code;
    code = read_hex_byte(reader);
    if (code < 0) return code;
    if (reader.running_sum != 0xFF) {
        fail_with_address("ERROR : S3ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n", address);
    }

    set_valid_bits(static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(count));
    std::uint32_t last = address + static_cast<std::uint32_t>(count) - 1;
    if (last > highest_address) highest_address = last;
    return 0;
}

int assemble_s7(SRecordReader& reader, std::int32_t count, std::uint32_t address)
{
    if (count != 0) fail_with_address("ERROR : S7ﾚｺｰﾄﾞのﾊﾞｲﾄ･ｶｳﾝﾄが正しくありません。\n", address);
    int code = read_hex_byte(reader);
    if (code < 0) return code;
    if (reader.running_sum != 0xFF) fail(3, "ERROR : S7ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n");

    const bool no_data = load_base == NO_LOAD_BASE;
    if (no_data) {
        // No range to show: the image holds the startup region alone.
        console_printf("## ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : S3ﾚｺｰﾄﾞなし\n");
    } else {
        unsigned long size = static_cast<std::uint32_t>(highest_address - load_base + 1);
        console_printf("## ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : 0x%.8lX～0x%.8lX, ｻｲｽﾞ=%lu(0x%.8lX)\n",
                    static_cast<unsigned long>(load_base), static_cast<unsigned long>(highest_address),
                    size, size);
    }
    // Only shown: the ROM-writer files start at the output address instead.
    console_printf("   開始ｱﾄﾞﾚｽ   : 0x%.8lX\n", static_cast<unsigned long>(address));
    if (no_data) console_warning("WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑにS3ﾚｺｰﾄﾞがありません。ROMはｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙだけです。");
    // The startup module jumps to the program's first byte, so a program
    // that starts elsewhere (a compiler that put main before _start) would
    // run from the wrong place. An address of 0 is the one tools write when
    // they know no entry (srec_cat), and says nothing.
    if (!no_data && address != 0 && address != load_base) {
        console_warning("WARNING : S7ﾚｺｰﾄﾞの開始ｱﾄﾞﾚｽ 0x%.8lX が最初のS3ﾚｺｰﾄﾞのｱﾄﾞﾚｽ 0x%.8lX ではありません。"
                        "ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙはﾌﾟﾛｸﾞﾗﾑをその先頭ｱﾄﾞﾚｽから始めます。",
                        static_cast<unsigned long>(address), static_cast<unsigned long>(load_base));
    }
    return 1;
}

}  // namespace

void set_valid_bit(std::uint32_t offset)
{
    valid_byte_map.bits[offset / 8] |= static_cast<unsigned char>(0x80u >> (offset % 8));
}

void set_valid_bits(std::uint32_t offset, std::uint32_t count)
{
    const std::uint32_t end = offset + count;
    for (; offset < end && offset % 8 != 0; ++offset) set_valid_bit(offset);
    if (end - offset >= 8) {
        std::memset(valid_byte_map.bits + offset / 8, 0xFF, (end - offset) / 8);
        offset += (end - offset) / 8 * 8;
    }
    for (; offset < end; ++offset) set_valid_bit(offset);
}

bool test_valid_bit(std::uint32_t offset)
{
    return (valid_byte_map.bits[offset / 8] & (0x80u >> (offset % 8))) != 0;
}

void start_assembly()
{
    load_base = NO_LOAD_BASE;
    highest_address = 0;
    s0_text[0] = '\0';
}

int assemble_record(SRecordReader& reader, int type, std::int32_t count, std::uint32_t address)
{
    if (count < 0) fail_with_address("ERROR : ﾊﾞｲﾄ･ｶｳﾝﾄがｱﾝﾀﾞﾌﾛｰしました。\n", address);
    if (address == 0xFFFFFFFF) fail(3, "ERROR : ｱﾄﾞﾚｽが0xFFFFFFFFになっています。 \n");
    switch (type) {
    case '0':
        return assemble_s0(reader, count);
    case '3':
        return assemble_s3(reader, count, address);
    case '7':
        return assemble_s7(reader, count, address);
    }
    // read_record_head gives no other type.
    return SREC_BAD_TYPE;
}
