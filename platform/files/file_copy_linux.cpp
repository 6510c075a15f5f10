// Linux copies a part of a file into another file in the kernel, as cp does:
// by the file system where it can (a clone of the blocks, or a copy in the
// page cache), else through the kernel's pipe, which takes any output, the
// null device too.
#include "files/file_copy_host.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>

ssize_t host_move_some(int input, off_t& read_at, int output, std::size_t count, bool& through_pipe)
{
    if (!through_pipe) {
        const ssize_t moved = ::copy_file_range(input, &read_at, output, nullptr, count, 0);
        if (moved >= 0 || (errno != EINVAL && errno != EXDEV && errno != EOPNOTSUPP && errno != ENOSYS)) {
            return moved;
        }
        through_pipe = true;
    }
    return ::sendfile(output, input, &read_at, count);
}
