// On a POSIX host one file is one device and inode; no name is a device
// but by what it opens, and names tell the case of letters apart.
#include "same_file_host.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool same_identity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Where opening the name for writing would create a file: the folder it
// would be made in and its name there, a symbolic link at the end of the name
// followed to what it names, as the open follows it. False when there is no
// such folder, or no name to create in it ("o.s/", "..").
bool new_file_place(const char* name, struct stat& folder, fs::path& leaf)
{
    std::error_code error;
    fs::path path = name;
    // The limit only stops a loop of links; the open would fail on one anyway.
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) return false;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    leaf = path.filename();
    if (leaf.empty() || leaf == "." || leaf == "..") return false;
    // The folder as the open finds it: "missing/.." is no folder, though
    // spelling it out would fold it away.
    const fs::path folder_name = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return ::stat(folder_name.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
}

}  // namespace

bool host_same_existing_file(const char* name, const char* other_name)
{
    struct stat file;
    struct stat other_file;
    return ::stat(name, &file) == 0 && S_ISREG(file.st_mode) && ::stat(other_name, &other_file) == 0 &&
           S_ISREG(other_file.st_mode) && same_identity(file, other_file);
}

bool host_is_device_name(const char*) { return false; }

bool host_is_missing(const char* name)
{
    std::error_code error;
    return fs::status(name, error).type() == fs::file_type::not_found;
}

bool host_same_new_file(const char* name, const char* other_name)
{
    struct stat folder;
    struct stat other_folder;
    fs::path leaf;
    fs::path other_leaf;
    return new_file_place(name, folder, leaf) && new_file_place(other_name, other_folder, other_leaf) &&
           same_identity(folder, other_folder) && leaf.native() == other_leaf.native();
}
