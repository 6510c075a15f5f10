// A POSIX host opens names as the bytes they are; its null device is
// /dev/null.
#include "files/host_files.h"

#include <sys/stat.h>

#include <cstring>

std::FILE* open_host_stream(const char* name, const char* mode)
{
    // Only the name nul is swapped for /dev/null; every other name reaches fopen as given.
    return std::fopen(is_null_device_name(name) ? "/dev/null" : name, mode);
}

bool is_host_directory(const char* name)
{
    struct stat status;
    // A folder named nul is never a directory here; stat follows links, so a link to a folder
    // counts.
    return !is_null_device_name(name) && ::stat(name, &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_path_from_root(const char* argument)
{
    // "/3" fails for want of a second slash, "//x" on its second character.
    return argument[0] == '/' && argument[1] != '/' && argument[1] != '\0' &&
           std::strchr(argument + 1, '/') != nullptr;
}

bool host_file_length(std::FILE* stream, unsigned long long& length)
{
    struct stat status;
    // Anything but a regular file returns false and leaves length untouched.
    if (::fstat(::fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    length = static_cast<unsigned long long>(status.st_size);
    return true;
}
