// Windows copies whole files in the system, never a part of one into another
// file: every byte goes the ordinary way.
#include "files/file_copy.h"

std::uint32_t move_whole_units(std::FILE*, std::uint32_t, std::FILE*, std::uint32_t, std::uint32_t) { return 0; }

void limit_host_moves(std::size_t) {}

bool resume_input_at(std::FILE* input, std::uint64_t position)
{
    return ::_fseeki64(input, static_cast<__int64>(position), SEEK_SET) == 0;
}
