// On a POSIX host one file is one device and inode; no name is a device
// but by what it opens, and names tell the case of letters apart.
#include "same_file_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool same_identity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The folder part of a name: all before its last component, without the
// separators between them; "/" for a component right under the root, and
// empty for a name that is a component alone.
std::string folder_part(const std::string& name)
{
    const std::size_t last = name.rfind('/');
    if (last == std::string::npos) return {};
    const std::size_t end = name.find_last_not_of('/', last);
    return end == std::string::npos ? "/" : name.substr(0, end + 1);
}

// What a symbolic link holds; false when it cannot be read.
bool read_link(const std::string& name, std::string& target)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(name.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool is_symbolic_link(const std::string& name)
{
    struct stat status;
    return ::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Where opening the name for writing would create a file: the folder it
// would be made in and its name there, a symbolic link at the end of the name
// followed to what it names, as the open follows it. False when there is no
// such folder, or no name to create in it ("o.s/", "..").
bool new_file_place(const char* name, struct stat& folder, std::string& leaf)
{
    std::string path = name;
    // The limit only stops a loop of links; the open would fail on one anyway.
    for (int links = 0; links < 40 && is_symbolic_link(path); ++links) {
        std::string target;
        if (!read_link(path, target)) return false;
        // A relative target is read from the link's own folder.
        const std::string link_folder = folder_part(path);
        if (target[0] == '/' || link_folder.empty()) {
            path = target;
        } else {
            path = link_folder == "/" ? "/" + target : link_folder + "/" + target;
        }
    }
    const std::size_t last = path.rfind('/');
    leaf = last == std::string::npos ? path : path.substr(last + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") return false;
    // The folder as the open finds it: "missing/.." is no folder, though
    // spelling it out would fold it away.
    const std::string folder_name = last == std::string::npos ? "." : folder_part(path);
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
    // A name through something that is no folder ("o.s/x") is missing too.
    struct stat status;
    return ::stat(name, &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool host_same_new_file(const char* name, const char* other_name)
{
    struct stat folder;
    struct stat other_folder;
    std::string leaf;
    std::string other_leaf;
    return new_file_place(name, folder, leaf) && new_file_place(other_name, other_folder, other_leaf) &&
           same_identity(folder, other_folder) && leaf == other_leaf;
}
