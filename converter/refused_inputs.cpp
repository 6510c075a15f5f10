/*
 * Prints one more warning for an input a reader has refused, judging the file by its first bytes:
 * S-records, an archive, text or something else, or for ELF its class, encoding, type and machine.
 * e_type and e_machine are decoded in the file's own byte order, and a machine number is named
 * through a small fixed table or else printed as it stands.
 */
#include "refused_inputs.h"

#include "object_readers.h"
#include "section_table.h"

#include "platform.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t ELF_HEADER_SIZE = 52;
constexpr unsigned char ELF_CLASS_NONE = 0;
constexpr unsigned char ELF_DATA_NONE = 0;
constexpr unsigned char ELF_DATA_LITTLE_ENDIAN = 1;
constexpr std::uint16_t ELF_RELOCATABLE = 1;
constexpr std::uint16_t ELF_MACHINE_SH = 42;

// The machines whose compilers users are likeliest to have at hand, by
// e_machine, as their makers name them.
struct NamedMachine {
    std::uint16_t number;
    const char* name;
};
// Two numbers may share a name; machine_name returns the first match, and the MIPS test compares
// names, so both MIPS numbers lead to the MIPS warning.
const NamedMachine NAMED_MACHINES[] = {
    {3, "i386"}, {8, "MIPS"}, {10, "MIPS"}, {20, "PowerPC"}, {21, "PowerPC"}, {40, "ARM"},
    {42, "SH"},  {62, "x86-64"}, {183, "AArch64"}, {243, "RISC-V"},
};

const char* machine_name(std::uint16_t machine)
{
    for (const NamedMachine& named : NAMED_MACHINES) {
        if (named.number == machine) return named.name;
    }
    return nullptr;
}

// Today's MIPS compilers make ELF; the VR4300 board takes the program
// another way, which the manual tells.
void warn_of_mips_elf()
{
    console_warning("WARNING : MIPSのELF型ﾌｧｲﾙです。VR4300にはECOFF型ﾌｧｲﾙか、objcopyで作ったSﾚｺｰﾄﾞを使います"
                    "(loadconvのﾏﾆｭｱﾙ \"VR4300 PROGRAMS FROM GCC\")。");
}

// Printable ASCII except DEL, plus tab, carriage return and line feed; bytes of 0x80 and above
// also count as text.
bool is_text_byte(unsigned char c) { return c >= 0x20 ? c != 0x7F : c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void warn_of_short_file(std::size_t length, std::size_t header_size)
{
    console_warning("WARNING : 入力ﾌｧｲﾙは%uﾊﾞｲﾄしかなく、%uﾊﾞｲﾄのﾍｯﾀﾞに足りません。",
                    static_cast<unsigned>(length), static_cast<unsigned>(header_size));
}

void warn_of_other_kind(const unsigned char* head, std::size_t length)
{
    // An S in either case followed by a digit, as an S-record line begins.
    if (length >= 2 && (head[0] == 'S' || head[0] == 's') && head[1] >= '0' && head[1] <= '9') {
        console_warning("WARNING : Sﾚｺｰﾄﾞのﾌｧｲﾙです。Sﾚｺｰﾄﾞはflashpackが読みます(ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑとして)。");
        return;
    }
    if (length >= 8 && std::memcmp(head, "!<arch>\n", 8) == 0) {
        console_warning("WARNING : ﾗｲﾌﾞﾗﾘ(ｱｰｶｲﾌﾞ、.a)のﾌｧｲﾙです。先にﾌﾟﾛｸﾞﾗﾑをﾘﾝｸして、その実行型ﾌｧｲﾙを変換します。");
        return;
    }
    // An empty head is never taken for text; every byte must pass, and one that fails keeps text
    // false.
    bool text = length > 0;
    for (std::size_t i = 0; i < length; ++i) text = text && is_text_byte(head[i]);
    if (text) {
        console_warning("WARNING : ﾃｷｽﾄ･ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)と"
                        "MIPSのecoff型ﾌｧｲﾙです。");
        return;
    }
    console_warning("WARNING : ELF、coff、ecoffのどの実行型ﾌｧｲﾙでもありません。loadconvが読むのはSHの"
                    "ﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。");
}

void warn_of_refused_elf(std::FILE* input, std::size_t read)
{
    const unsigned char elf_class = work_buffer[4];
    const unsigned char encoding = work_buffer[5];
    if (elf_class == ELF_CLASS_NONE || encoding == ELF_DATA_NONE) {
        console_warning("WARNING : ELFﾍｯﾀﾞのｸﾗｽかﾃﾞｰﾀ形式のﾊﾞｲﾄが0で、ﾌｧｲﾙが壊れています。");
        return;
    }
    // e_type and e_machine stand at the same place in every class, in the
    // file's own byte order.
    if (read < IDENT_SIZE + 4) {
        const std::size_t more = std::fread(work_buffer + IDENT_SIZE, 1, 4, input);
        if (more != 4) {
            warn_of_short_file(IDENT_SIZE + more, ELF_HEADER_SIZE);
            return;
        }
    }
    const bool little_endian = encoding == ELF_DATA_LITTLE_ENDIAN;
    // Encoding 1 takes the low byte first; every other nonzero encoding is read as big-endian.
    const auto field = [little_endian](std::size_t at) {
        return little_endian ? static_cast<std::uint16_t>(work_buffer[at] | work_buffer[at + 1] << 8)
                             : get_be16(work_buffer + at);
    };
    const std::uint16_t type = field(16);
    const std::uint16_t machine = field(18);
    const char* name = machine_name(machine);

    if (name != nullptr && std::strcmp(name, "MIPS") == 0) {
        warn_of_mips_elf();
    } else if (machine == ELF_MACHINE_SH && little_endian) {
        console_warning("WARNING : SHのﾘﾄﾙ･ｴﾝﾃﾞｨｱﾝのELF型ﾌｧｲﾙです。ｺﾝﾊﾟｲﾙは -mb、ﾘﾝｸは -EB を付けて"
                        "ﾋﾞｯｸｴﾝﾃﾞｨｱﾝにします。");
    } else if (machine == ELF_MACHINE_SH && type == ELF_RELOCATABLE) {
        console_warning("WARNING : ﾘﾛｹｰﾀﾌﾞﾙ(.o)のELF型ﾌｧｲﾙです。先にﾘﾝｸして実行型ﾌｧｲﾙにします。");
    } else if (name != nullptr) {
        console_warning("WARNING : %sのELF型ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ"
                        "(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。",
                        name);
    } else {
        console_warning("WARNING : ﾏｼﾝ番号%uのELF型ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ"
                        "(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。",
                        static_cast<unsigned>(machine));
    }
}
