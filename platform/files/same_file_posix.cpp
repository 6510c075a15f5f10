// On a POSIX host one file is one device and inode, and no name is a device
// but by what it opens. Most folders tell the case of letters apart; those
// that do not (FAT and exFAT, a casefold folder) are told by what they list.
#include "files/same_file_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool same_identity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A folder opened only to find names in it, never to read it: where the
// host can (Linux's O_PATH), a folder that can be searched but not listed
// opens too.
#if ROMKIT_HAVE_O_PATH
constexpr int FOLDER_ONLY = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FOLDER_ONLY = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// An open folder, closed when it goes.
class OpenFolder {
public:
    OpenFolder() = default;
    ~OpenFolder() { close(); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int descriptor() const { return descriptor_; }
    // Opens a folder by a name read from this one (or from the root, when
    // the name begins with '/'), in place of this one; false with errno set
    // when it cannot.
    bool go_to(const std::string& name)
    {
        const int opened = ::openat(descriptor_, name.c_str(), FOLDER_ONLY);
        if (opened < 0) return false;
        close();
        descriptor_ = opened;
        return true;
    }

private:
    void close()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = AT_FDCWD;
    }

    int descriptor_ = AT_FDCWD;
};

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

// What a symbolic link in a folder holds; false when it cannot be read.
bool read_link(const OpenFolder& folder, const std::string& name, std::string& target)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(folder.descriptor(), name.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

enum class Where { FOUND, NONE, UNKNOWN };

// Where a name is: its folder, held open, and its name there.
struct Place {
    OpenFolder at;
    struct stat folder;
    std::string leaf;
};

// Where opening the name for writing would create a file, or finds the file
// it opens: the folder and the name there, a symbolic link at the end of the
// name followed to what it names, as the open follows it. NONE when there is
// no such folder, or no name to create in it ("o.s/", ".."); UNKNOWN when
// that cannot be told (a link that cannot be read, a folder that cannot be
// opened though it is there).
//
// Each step is taken from the folder reached so far, held open, with the
// link's own text alone: a chain of links of any length is followed, as the
// open follows it, without ever joining their texts into one name.
Where new_file_place(const char* name, Place& place)
{
    OpenFolder& at = place.at;
    std::string& leaf = place.leaf;
    std::string path = name;
    // The host gives up on a loop of links after 40, and so does this.
    for (int links = 0;; ++links) {
        const std::size_t last = path.rfind('/');
        leaf = last == std::string::npos ? path : path.substr(last + 1);
        if (leaf.empty() || leaf == "." || leaf == "..") return Where::NONE;
        // The folder as the open finds it: "missing/.." is no folder, though
        // spelling it out would fold it away. A relative target is read from
        // the link's own folder, which is the one open.
        if (!at.go_to(last == std::string::npos ? "." : folder_part(path))) {
            return errno == ENOENT || errno == ENOTDIR ? Where::NONE : Where::UNKNOWN;
        }
        struct stat status;
        if (::fstatat(at.descriptor(), leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) break;
            return Where::UNKNOWN;
        }
        if (!S_ISLNK(status.st_mode)) break;
        if (links == 40 || !read_link(at, leaf, path)) return Where::UNKNOWN;
    }
    if (::fstat(at.descriptor(), &place.folder) != 0) return Where::UNKNOWN;
    return S_ISDIR(place.folder.st_mode) ? Where::FOUND : Where::NONE;
}

// ASCII letters in either case are one.
bool same_but_for_case(const std::string& name, const std::string& other_name)
{
    if (name.size() != other_name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        char other = other_name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (other >= 'A' && other <= 'Z') other = static_cast<char>(other - 'A' + 'a');
        if (c != other) return false;
    }
    return true;
}

// The folder's listing holds an entry of exactly this name. A listing that
// cannot be read holds none: the names are then taken for one file, and an
// output is refused rather than a file replaced.
bool lists(const OpenFolder& folder, const std::string& leaf)
{
    const int descriptor = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    DIR* listing = ::fdopendir(descriptor);
    if (listing == nullptr) {
        ::close(descriptor);
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        if (leaf == entry->d_name) {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

// A folder that folds case (FAT, exFAT, a casefold folder) finds a file under
// any case of its name but lists it under one only; and a file system that
// numbers a file by the name it was looked up by (a FAT image in user space)
// gives each spelling an identity of its own. Two names of existing files in
// one folder, the same but for the case of their letters, one of them not
// in the listing: the folder took that one for the other.
bool one_file_by_folded_case(const char* name, const char* other_name)
{
    Place place;
    Place other;
    if (new_file_place(name, place) != Where::FOUND || new_file_place(other_name, other) != Where::FOUND) return false;
    if (!same_identity(place.folder, other.folder) || place.leaf == other.leaf ||
        !same_but_for_case(place.leaf, other.leaf)) {
        return false;
    }
    return !lists(place.at, place.leaf) || !lists(other.at, other.leaf);
}

}  // namespace

bool host_same_existing_file(const char* name, const char* other_name)
{
    struct stat file;
    struct stat other_file;
    if (::stat(name, &file) != 0 || !S_ISREG(file.st_mode) || ::stat(other_name, &other_file) != 0 ||
        !S_ISREG(other_file.st_mode)) {
        return false;
    }
    return same_identity(file, other_file) || one_file_by_folded_case(name, other_name);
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
    Place place;
    Place other;
    const Where where = new_file_place(name, place);
    const Where other_where = new_file_place(other_name, other);
    if (where == Where::UNKNOWN || other_where == Where::UNKNOWN) return true;
    return where == Where::FOUND && other_where == Where::FOUND && same_identity(place.folder, other.folder) &&
           place.leaf == other.leaf;
}
