#include "object_readers.h"
#include "section_table.h"

#include "platform.h"

namespace {

bool is_elf_magic(const unsigned char* bytes)
{
    return bytes[0] == 0x7F && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F';
}

}  // namespace

void identify_object_file(std::FILE* input)
{
    if (std::fread(work_buffer, 1, IDENT_SIZE, input) != IDENT_SIZE) fail(2, "ERROR : ﾍｯﾀﾞが読込めません。");
    if (is_elf_magic(work_buffer)) {
        read_elf_object_file(input);
    } else {
        read_coff_object_file(input);
    }
}
