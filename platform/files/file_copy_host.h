// The one step of a copy from file to file that each POSIX host takes its own
// way (file_copy_linux.cpp, file_copy_portable.cpp); the copy around it is
// the same on every POSIX host (file_copy_posix.cpp).
#pragma once

#include <sys/types.h>

#include <cstddef>

// Moves up to count bytes of input, from read_at on, to output at its
// position, in the system; read_at is advanced by the bytes moved. Returns
// the bytes moved, 0 at the input's end, or -1 with errno set. A host without
// such a call moves nothing: -1 with ENOSYS. through_pipe starts false; the
// step may set it to remember, for the steps after it, a way that failed.
ssize_t host_move_some(int input, off_t& read_at, int output, std::size_t count, bool& through_pipe);
