// On POSIX one terminal, file or pipe is one device and inode, however many
// descriptors lead to it.
#include "console/shared_destination.h"

#include <sys/stat.h>
#include <unistd.h>

bool errors_share_output_destination()
{
    struct stat output {};
    struct stat errors {};
    if (::fstat(STDOUT_FILENO, &output) != 0 || ::fstat(STDERR_FILENO, &errors) != 0) return false;
    return output.st_dev == errors.st_dev && output.st_ino == errors.st_ino;
}
