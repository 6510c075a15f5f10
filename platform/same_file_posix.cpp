// On a POSIX host one file is one device and inode; no name is a device
// but by what it opens, and names tell the case of letters apart.
#include "same_file_host.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool host_same_existing_file(const char* name, const char* other_name)
{
    std::error_code error;
    return fs::is_regular_file(name, error) && fs::is_regular_file(other_name, error) &&
           fs::equivalent(name, other_name, error);
}

bool host_is_device_name(const char*) { return false; }

bool host_is_missing(const char* name)
{
    std::error_code error;
    return fs::status(name, error).type() == fs::file_type::not_found;
}

namespace {

// Where opening a file that does not exist yet would create it: the path made
// whole and resolved, a symbolic link at its end followed to the file it
// names, as the open follows it.
fs::path where_created(const char* name)
{
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    // The limit only stops a loop of links; the open would fail on one anyway.
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

}  // namespace

bool host_same_new_file(const char* name, const char* other_name)
{
    return where_created(name) == where_created(other_name);
}
