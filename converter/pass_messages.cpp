/*
 * Prints each section's progress line in two halves, and ends the run on the failures both output
 * passes share, flushing first where the output file must keep what was written.
 */
#include "pass_messages.h"

#include "platform.h"

#include <cstdio>

void print_section_name(const SectionEntry& entry) { console_printf(" \"%s\"\t: ", entry.name); }

void print_section_range(const SectionEntry& entry, std::uint32_t end)
{
    // In 32 bits, wrapping round: a section of size 0 ends one below its
    // address.
    console_printf("0x%.8X～0x%.8X  0x%.8X[ﾊﾞｲﾄ]\n", static_cast<unsigned>(entry.mem_addr),
                static_cast<unsigned>(end - 1), static_cast<unsigned>(end - entry.mem_addr));
}

void fail_keeping_output(std::FILE* output, int status, const char* message)
{
    // A failed flush turns this failure into the output error, since the file lacks what was
    // written.
    if (std::fflush(output) != 0) fail_output();
    console_text(message);
    end_process(status);
}

void fail_section_read(std::FILE* output)
{
    fail_keeping_output(output, 2, "ERROR : ｾｸｼｮﾝ読込みに失敗(EOF,ERROR)しました。");
}

void fail_output() { fail(2, "ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)"); }
