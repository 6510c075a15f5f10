/*
 * Tells the input's format by its first IDENT_SIZE bytes, which stay in work_buffer for the reader
 * it hands the file to.
 */
#include "object_readers.h"
#include "refused_inputs.h"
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
    const std::size_t read = std::fread(work_buffer, 1, IDENT_SIZE, input);
    if (read != IDENT_SIZE) {
        console_printf("ERROR : ﾍｯﾀﾞが読込めません。");
        warn_of_short_file(read, IDENT_SIZE);
        end_process(2);
    }
    if (is_elf_magic(work_buffer)) {
        read_elf_object_file(input);
    } else {
        read_coff_object_file(input);
    }
}
