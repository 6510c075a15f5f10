// A POSIX host without Linux's calls moves no bytes in the system: every
// byte goes the ordinary way, through the program's streams.
#include "files/file_copy_host.h"

#include <cerrno>

ssize_t host_move_some(int, off_t&, int, std::size_t, bool&)
{
    errno = ENOSYS;
    return -1;
}
