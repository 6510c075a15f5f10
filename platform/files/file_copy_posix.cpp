// The copy from file to file on every POSIX host: the host's own step
// (file_copy_host.h) moves the bytes where it can, and what it moves is cut
// to whole units here.
#include "files/file_copy.h"

#include "files/file_copy_host.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The size of the streams' buffers (files.cpp).
constexpr std::uint64_t ALIGNMENT = 1 << 16;

// The bytes from the position on that the input holds, in whole units.
std::uint32_t whole_units_held(int input, std::uint32_t from, std::uint32_t length, std::uint32_t unit)
{
    struct stat status;
    if (::fstat(input, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= from) return 0;
    const auto held = static_cast<std::uint64_t>(status.st_size) - from;
    const std::uint64_t wanted = held < length ? held : length;
    return static_cast<std::uint32_t>(wanted - wanted % unit);
}

// The most bytes a move of the host's may take; 0: as many as it will.
std::size_t move_limit = 0;

// The host's step, asked for no more than the limit allows.
ssize_t move_some(int input, off_t& read_at, int output, std::size_t count, bool& through_pipe)
{
    if (move_limit != 0 && count > move_limit) count = move_limit;
    return host_move_some(input, read_at, output, count, through_pipe);
}

bool cut_back(int file, off_t size) { return ::ftruncate(file, size) == 0 && ::lseek(file, size, SEEK_SET) == size; }

}  // namespace

std::uint32_t move_whole_units(std::FILE* input, std::uint32_t from, std::FILE* output, std::uint32_t length,
                               std::uint32_t unit)
{
    const int input_file = ::fileno(input);
    const int output_file = ::fileno(output);
    // A unit that the input cuts short is left to the ordinary way, which
    // finds it short and writes none of it.
    std::uint32_t wanted = whole_units_held(input_file, from, length, unit);
    const off_t start = wanted == 0 ? -1 : ::lseek(output_file, 0, SEEK_CUR);
    if (start < 0) return 0;
    // The host stops where the output reaches a whole number of stream
    // buffers: the ordinary writes after it then fall on the file's pages as
    // those of a stream always do, where writes across the pages' edges
    // cost the kernel a tenth more. The rest is the ordinary way's.
    const auto end_in_buffers = static_cast<std::uint64_t>(start + wanted) / ALIGNMENT * ALIGNMENT;
    wanted = end_in_buffers > static_cast<std::uint64_t>(start) ? static_cast<std::uint32_t>(end_in_buffers - start) : 0;
    if (wanted == 0) return 0;

    off_t read_at = from;
    std::uint32_t moved = 0;
    bool through_pipe = false;
    while (moved < wanted) {
        const ssize_t count = move_some(input_file, read_at, output_file, wanted - moved, through_pipe);
        if (count <= 0) break;
        moved += static_cast<std::uint32_t>(count);
    }
    if (moved == wanted) return moved;
    // The host stopped early: the part of a unit where it stopped goes the
    // ordinary way again, which writes it, or finds it unreadable and writes
    // none of it.
    const std::uint32_t whole = moved - moved % unit;
    return whole == moved || !cut_back(output_file, start + whole) ? moved : whole;
}

void limit_host_moves(std::size_t most_per_call) { move_limit = most_per_call; }

bool resume_input_at(std::FILE* input, std::uint64_t position)
{
    return ::fseeko(input, static_cast<off_t>(position), SEEK_SET) == 0;
}
