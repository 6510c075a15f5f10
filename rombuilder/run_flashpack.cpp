// flashpack: builds a pseudo-ROM image from a startup module and a user
// program in S-records, and writes it as ROM-writer S-record files.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "run_flashpack.h"

#include "platform.h"
#include "rom_image.h"
#include "rom_output.h"
#include "run_settings.h"
#include "srecord_reader.h"

namespace {

const char USAGE_TEXT[] =
    "  形式 : flashpack <ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ> <ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ>\n"
    "             <出力ｱﾄﾞﾚｽ> <出力ﾌｧｲﾙ0> [<出力ﾌｧｲﾙ1> | /3]\n"
    "    ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ : 疑似ROM化用ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ(bin型ﾌｧｲﾙ)。\n"
    "    ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : Ferrix-Tavro版が出力したSﾚｺｰﾄﾞのｵﾌﾞｼﾞｪｸﾄﾌｧｲﾙ。\n"
    "    出力ｱﾄﾞﾚｽ : 出力ﾌｧｲﾙの開始ｱﾄﾞﾚｽ(16進数で指定)。\n"
    "    出力ﾌｧｲﾙ0 : ROM書込み用Sﾚｺｰﾄﾞの出力ﾌｧｲﾙ。\n"
    "    出力ﾌｧｲﾙ1 : この出力ﾌｧｲﾙ1が指定された場合、出力ﾌｧｲﾙ0に偶数ｱﾄﾞﾚｽ、\n"
    "                出力ﾌｧｲﾙ1に奇数ｱﾄﾞﾚｽのｵﾌﾞｼﾞｪｸﾄが出力されます。\n"
    "    /3        : この/3ｵﾌﾟｼｮﾝを指定するとSH-3の256Kbit ROM一個使用時の\n"
    "                ROMｲﾒｰｼﾞを出力します。\n";

TextInput user_program;

// The first bytes of an ELF file.
const unsigned char ELF_MAGIC[] = {0x7F, 'E', 'L', 'F'};

// Marks image offsets [0, size) as written and fills them with 0xFF, the
// erased state of a ROM, until something else is placed there.
void preset_region(std::uint32_t size)
{
    std::memset(rom_image.bytes, 0xFF, size);
    std::memset(valid_byte_map.bits, 0xFF, size / 8);
}

// The fifth argument: output file 1, or the option "/3". A name from the root
// of the file system may begin with '/' where the host's names do.
void read_fifth_argument(const char* argument)
{
    if (argument[0] != '/' || is_path_from_root(argument)) {
        output_file_name[1] = argument;
        output_mode = OUTPUT_PAIR;
        // The SH-3 option typed as other tools spell options.
        if (std::strcmp(argument, "-3") == 0 || std::strcmp(argument, "3") == 0) {
            console_warning("WARNING : 5番目の引数 %s を出力ﾌｧｲﾙ1の名前とします。SH-3のｵﾌﾟｼｮﾝは /3 です。", argument);
        }
        return;
    }
    if (std::strcmp(argument, "/3") != 0) {
        console_printf("ERROR : ｵﾌﾟｼｮﾝが正しくありません。\n");
        console_warning("WARNING : ｵﾌﾟｼｮﾝ %s はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。", argument);
        end_process(1);
    }
    sh3_single_rom = true;
}

// An argument that names a file but is spelt as other tools spell their
// options. The fifth argument -3 has its own warning.
void warn_of_option_like_names(int argc, char** argv)
{
    for (int i : {1, 2, 4, 5}) {
        if (i >= argc || !looks_like_an_option(argv[i]) || (i == 5 && std::strcmp(argv[i], "-3") == 0)) continue;
        console_warning("WARNING : 引数 %s をﾌｧｲﾙ名とします。flashpackのｵﾌﾟｼｮﾝは --help、--version と /3 だけです。",
                        argv[i]);
    }
}

// Hexadecimal without prefix or suffix; leading zeros are free, but the value
// must fit 32 bits. Plain ASCII digits: no locale makes another byte one.
void parse_output_address(const char* text)
{
    std::uint32_t value = 0;
    for (const char* cursor = text; *cursor != '\0'; ++cursor) {
        int c = static_cast<unsigned char>(*cursor);
        bool is_hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!is_hex || value > 0x0FFFFFFF) {
            console_printf("ERROR : 出力ｱﾄﾞﾚｽの指定が正しくありません。\n");
            if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
                console_warning("WARNING : 出力ｱﾄﾞﾚｽは 0x を付けずに16進数で書きます(0x8000 なら 8000)。");
            }
            end_process(1);
        }
        if (c >= 'a' && c <= 'f') c -= 'a' - 'A';
        std::uint32_t digit = static_cast<std::uint32_t>(c >= 'A' ? c - 0x37 : c - 0x30);
        value = value * 16 + digit;
    }
    output_address = value;
}

void load_startup_module(const char* name)
{
    std::FILE* module = open_binary_input(name);
    if (module == nullptr) fail(2, "ERROR : ﾌｧｲﾙ %s がありません。\n", name);
    // A longer module is cut at the region's end; a read error keeps what came.
    unsigned size = static_cast<unsigned>(std::fread(rom_image.bytes, 1, STARTUP_REGION_SIZE, module));
    // One byte more tells a module that was cut; the rest is never read.
    const bool cut = size == STARTUP_REGION_SIZE && std::fgetc(module) != EOF;
    unsigned long long length = 0;
    const bool length_known = cut && host_file_length(module, length);
    close_file(module);
    console_printf("## ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙのｻｲｽﾞ : %u(0x%.X)ﾊﾞｲﾄ\n", size, size);
    // Runs that would end 0 with a ROM that cannot start: nothing to start
    // from, or an executable's headers where the code should be.
    if (size == 0) {
        console_warning("WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s は空です。ROMは1024ﾊﾞｲﾄの0xFFで始まります。", name);
    } else if (size >= 4 && std::memcmp(rom_image.bytes, ELF_MAGIC, 4) == 0) {
        console_warning("WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s はELF型ﾌｧｲﾙです。その中身の生のﾊﾞｲﾄを渡します"
                        "(objcopy -O binary)。",
                        name);
    }
    if (length_known) {
        console_warning("WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s は%lluﾊﾞｲﾄあり、先頭の1024ﾊﾞｲﾄだけを使います。", name, length);
    } else if (cut) {
        console_warning("WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s は1024ﾊﾞｲﾄより長く、先頭の1024ﾊﾞｲﾄだけを使います。", name);
    }
}

// The first bytes of a file: an executable's headers, or a NUL byte that no
// text holds.
bool starts_as_executable_or_binary(const char* name)
{
    std::FILE* file = open_binary_input(name);
    if (file == nullptr) return false;
    unsigned char head[512];
    const std::size_t length = std::fread(head, 1, sizeof head, file);
    close_file(file);
    if (length >= 4 && std::memcmp(head, ELF_MAGIC, 4) == 0) return true;
    // COFF SH and ECOFF MIPS, big-endian, as loadconv reads them.
    if (length >= 2 && ((head[0] == 0x05 && head[1] == 0x00) || (head[0] == 0x01 && head[1] == 0x60))) return true;
    return std::memchr(head, 0, length) != nullptr;
}

// After the report of a user program that could not be read: why, where it
// can be told, and what to do.
void explain_reader_error(const SRecordReader& reader, int code, std::int32_t count)
{
    if (starts_as_executable_or_binary(user_program_name)) {
        console_warning("WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ %s は実行型かﾊﾞｲﾅﾘのﾌｧｲﾙです。先にloadconvでSﾚｺｰﾄﾞに変換します。",
                        user_program_name);
    } else if (!reader.found_a_record) {
        console_warning("WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ %s にはSﾚｺｰﾄﾞがありません。", user_program_name);
    } else if (code == SREC_BAD_TYPE) {
        const char type = static_cast<char>(count);
        switch (type) {
        case '1':
        case '2':
        case '8':
        case '9':
            console_warning("WARNING : flashpackはS%cﾚｺｰﾄﾞを読みません。S3とS7のﾚｺｰﾄﾞで書きます"
                            "(objcopy --srec-forceS3、srec_cat -address-length=4)。",
                            type);
            break;
        case '5':
        case '6':
            console_warning("WARNING : S%cﾚｺｰﾄﾞはﾚｺｰﾄﾞ数です。出力しないでください(srec_cat -disable=data-count)。",
                            type);
            break;
        default:
            console_warning("WARNING : S%cﾚｺｰﾄﾞは予約された型です。flashpackが読むのはS0、S3、S7のﾚｺｰﾄﾞです。", type);
            break;
        }
    }
}

[[noreturn]] void report_reader_error(const SRecordReader& reader, int code, std::int32_t count)
{
    console_printf("ERROR : Sﾚｺｰﾄﾞ･ﾛｰﾄﾞ失敗(");
    switch (code) {
    case SREC_EOF:
        console_printf("予期せぬEOF発生");
        break;
    case SREC_EOL:
        console_printf("予期せぬEOL発生");
        break;
    case SREC_NOT_HEX:
        console_printf("ﾚｺｰﾄﾞ中に16進数以外の文字あり");
        break;
    case SREC_BAD_TYPE:
        console_printf("S%cのﾚｺｰﾄﾞはｻﾎﾟｰﾄしていません", static_cast<char>(count));
        break;
    default:
        console_printf("errCode=%d", code);
        break;
    }
    console_printf(")\n");
    close_text_input(user_program);
    explain_reader_error(reader, code, count);
    end_process(3);
}

}  // namespace

void run_flashpack(int argc, char** argv)
{
    set_lost_output_report(3, "ERROR : ﾗｲﾄ･ｴﾗｰ発生(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ等)\n");
    if (asks_for_version(argc, argv)) print_version_and_end("flashpack");
    console_printf("flashpack : 疑似ROM化ｲﾒｰｼﾞ作成ﾌﾟﾛｸﾞﾗﾑ\n");
    if (asks_for_help(argc, argv)) {
        console_text(USAGE_TEXT);
        end_process(0);
    }
    if (argc != 5 && argc != 6) {
        console_text(USAGE_TEXT);
        end_process(1);
    }

    startup_module_name = argv[1];
    user_program_name = argv[2];
    output_file_name[0] = argv[4];
    warn_of_option_like_names(argc, argv);
    if (argc == 6) read_fifth_argument(argv[5]);
    parse_output_address(argv[3]);

    // The whole startup region is written out, however short the module;
    // with "/3", the whole of the SH-3 board's ROM.
    if (sh3_single_rom) preset_region(SH3_ROM_SIZE);
    preset_region(STARTUP_REGION_SIZE);
    load_startup_module(startup_module_name);

    if (!open_text_input(user_program, user_program_name)) {
        fail(2, "ERROR : ﾌｧｲﾙ %s がありません。\n", user_program_name);
    }

    SRecordReader reader;
    reader.input = &user_program;
    start_assembly();
    for (;;) {
        std::int32_t count = 0;
        std::uint32_t address = 0;
        int code = read_record_head(reader, count, address);
        if (code >= 0) code = assemble_record(reader, code, count, address);
        if (code < 0) report_reader_error(reader, code, count);
        if (code == 1) {
            // The S7 record ends the input: nothing after it is read, whatever
            // it holds. The output's result ends the run.
            close_text_input(user_program);
            end_process(write_rom_output());
        }
    }
}

void reset_flashpack()
{
    // The image and its map start empty, the settings as declared, and the
    // user program's stream is already closed by the caller.
    std::memset(rom_image.bytes, 0, sizeof rom_image.bytes);
    std::memset(valid_byte_map.bits, 0, sizeof valid_byte_map.bits);
    output_mode = OUTPUT_SINGLE;
    sh3_single_rom = false;
    output_address = 0;
    output_file_name[0] = nullptr;
    output_file_name[1] = nullptr;
    startup_module_name = nullptr;
    user_program_name = nullptr;
    user_program = {};
    // The assembly's own state; the read and output buffers need nothing,
    // since each is filled before every use.
    start_assembly();
}
