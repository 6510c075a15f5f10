// On a POSIX host one file is one device and inode, and no name is a device
// but by what it opens. Most folders tell the case of letters apart; those
// that do not (FAT and exFAT, a casefold folder) find an entry under any case
// of its name but list it under one only, and a FAT file system in user space
// gives each spelling of a path an identity of its own: there the folders'
// listings tell which entry each part of a name stands for. A listing is only
// ever evidence that two names are one file: where a folder cannot be listed,
// the identity alone decides.
#include "files/same_file_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

bool same_identity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What a symbolic link holds, the link named from a folder held open (or
// AT_FDCWD); false when it cannot be read.
bool read_link(int folder, const std::string& name, std::string& target)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A folder is opened only to look names up in it, never to read it, so that
// a folder that can be searched but not listed (a drop folder) opens too:
// with Linux's O_PATH, else with POSIX's O_SEARCH or O_EXEC where the host
// has one. A host with none of them holds a folder by its name instead.
#if ROMKIT_HAVE_O_PATH
#define ROMKIT_SEARCH_ONLY O_PATH
#elif defined(O_SEARCH)
#define ROMKIT_SEARCH_ONLY O_SEARCH
#elif defined(O_EXEC)
#define ROMKIT_SEARCH_ONLY O_EXEC
#endif

#ifdef ROMKIT_SEARCH_ONLY

// A folder held open, closed when it goes; at first the working folder.
class Folder {
public:
    Folder() = default;
    ~Folder() { close(); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Goes to a folder by a name read from this one (or from the root, when
    // the name begins with '/'); false with errno set when it cannot.
    bool go_to(const std::string& name)
    {
        const int opened = ::openat(descriptor_, name.c_str(), ROMKIT_SEARCH_ONLY | O_DIRECTORY | O_CLOEXEC);
        if (opened < 0) return false;
        close();
        descriptor_ = opened;
        return true;
    }
    // An entry of the folder, a link as the link itself.
    bool entry_status(const std::string& leaf, struct stat& status) const
    {
        return ::fstatat(descriptor_, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    }
    bool link_text(const std::string& leaf, std::string& target) const { return read_link(descriptor_, leaf, target); }
    bool status(struct stat& status) const { return ::fstat(descriptor_, &status) == 0; }

private:
    void close()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = AT_FDCWD;
    }

    int descriptor_ = AT_FDCWD;
};

#else

// A folder named from the working folder or the root, each step's name
// joined to the way there; at first the working folder.
class Folder {
public:
    // Goes to a folder by a name read from this one (or from the root, when
    // the name begins with '/'); false with errno set when it cannot.
    bool go_to(const std::string& name)
    {
        const std::string path = name[0] == '/' ? name : entry(name);
        struct stat found;
        if (::stat(path.c_str(), &found) != 0) return false;
        if (!S_ISDIR(found.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
        path_ = path;
        return true;
    }
    // An entry of the folder, a link as the link itself.
    bool entry_status(const std::string& leaf, struct stat& status) const
    {
        return ::lstat(entry(leaf).c_str(), &status) == 0;
    }
    bool link_text(const std::string& leaf, std::string& target) const { return read_link(AT_FDCWD, entry(leaf), target); }
    bool status(struct stat& status) const { return ::stat(path_.empty() ? "." : path_.c_str(), &status) == 0; }

private:
    std::string entry(const std::string& name) const
    {
        if (path_.empty()) return name;
        return path_.back() == '/' ? path_ + name : path_ + '/' + name;
    }

    std::string path_;
};

#endif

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

enum class Where { FOUND, NONE, UNKNOWN };

// Where a name is: its folder, held, and its name there.
struct Place {
    Folder at;
    struct stat folder;
    std::string leaf;
};

// Where opening the name for writing would create a file, or finds the file
// it opens: the folder and the name there, a symbolic link at the end of the
// name followed to what it names, as the open follows it. NONE when there is
// no such folder, or no name to create in it ("o.s/", ".."); UNKNOWN when
// that cannot be told (a link that cannot be read, a folder that cannot be
// searched though it is there).
//
// Each step is taken from the folder reached so far with the link's own text
// alone: where folders are held open, a chain of links of any length is
// followed, as the open follows it, without ever joining their texts into
// one name.
Where new_file_place(const char* name, Place& place)
{
    Folder& at = place.at;
    std::string& leaf = place.leaf;
    std::string path = name;
    // The host gives up on a loop of links after 40, and so does this.
    for (int links = 0;; ++links) {
        const std::size_t last = path.rfind('/');
        leaf = last == std::string::npos ? path : path.substr(last + 1);
        if (leaf.empty() || leaf == "." || leaf == "..") return Where::NONE;
        // The folder as the open finds it: "missing/.." is no folder, though
        // spelling it out would fold it away. A relative target is read from
        // the link's own folder, which is the one held.
        if (!at.go_to(last == std::string::npos ? "." : folder_part(path))) {
            return errno == ENOENT || errno == ENOTDIR ? Where::NONE : Where::UNKNOWN;
        }
        struct stat status;
        if (!at.entry_status(leaf, status)) {
            if (errno == ENOENT) break;
            return Where::UNKNOWN;
        }
        if (!S_ISLNK(status.st_mode)) break;
        if (links == 40 || !at.link_text(leaf, path)) return Where::UNKNOWN;
    }
    if (!at.status(place.folder)) return Where::UNKNOWN;
    return S_ISDIR(place.folder.st_mode) ? Where::FOUND : Where::NONE;
}

// ---- one existing file under names that differ in the case of letters -------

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

// The parts of a name between its separators, "." and ".." among them.
void add_parts(const std::string& name, std::vector<std::string>& parts)
{
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        if (end > at) parts.push_back(name.substr(at, end - at));
        at = end + 1;
    }
}

// The first count parts joined into a name from the root.
std::string from_root(const std::vector<std::string>& parts, std::size_t count)
{
    std::string name;
    for (std::size_t i = 0; i < count; ++i) name += '/' + parts[i];
    return name.empty() ? "/" : name;
}

bool add_working_folder(std::vector<std::string>& parts)
{
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return false;
        buffer.resize(buffer.size() * 2);
    }
    if (buffer[0] != '/') return false;
    add_parts(buffer.c_str(), parts);
    return true;
}

// The parts of an existing name from the root, as the host takes them: every
// link followed, "." and ".." taken for the folders they are; each in the
// spelling given. False when the host cannot tell.
bool parts_from_root(const char* name, std::vector<std::string>& parts)
{
    if (name[0] != '/' && !add_working_folder(parts)) return false;
    std::vector<std::string> ahead;
    add_parts(name, ahead);
    // The host gives up on a loop of links after 40, and so does this.
    for (int links = 0; !ahead.empty();) {
        std::string part = std::move(ahead.front());
        ahead.erase(ahead.begin());
        if (part == ".") continue;
        // Every part kept is a folder reached, no link: its parent is the
        // part before it.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
        const std::string path = from_root(parts, parts.size());
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0) return false;
        if (!S_ISLNK(status.st_mode)) continue;
        std::string target;
        if (++links > 40 || !read_link(AT_FDCWD, path, target)) return false;
        parts.pop_back();
        if (!target.empty() && target[0] == '/') parts.clear();
        std::vector<std::string> through;
        add_parts(target, through);
        ahead.insert(ahead.begin(), through.begin(), through.end());
    }
    return true;
}

// The entry of the folder that a name finds: the name itself where the
// folder lists it so, else the one entry that differs from it in case alone.
// Empty where the listing does not tell: a folder that cannot be listed, or
// several such entries.
std::string listed_entry(const std::string& folder, const std::string& name)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return {};
    std::string found;
    int entries = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (name == entry->d_name) {
            found = name;
            entries = 1;
            break;
        }
        if (same_but_for_case(name, entry->d_name)) {
            found = entry->d_name;
            ++entries;
        }
    }
    ::closedir(listing);
    return entries == 1 ? found : std::string();
}

// Two names of existing files on one file system whose identities differ,
// the same from the root but for the case of letters in some of their parts:
// one file where the folder of each such part, listed, says that both
// spellings find one entry (a folder that folds case).
bool one_file_by_folded_case(const char* name, const char* other_name)
{
    std::vector<std::string> parts;
    std::vector<std::string> other_parts;
    if (!parts_from_root(name, parts) || !parts_from_root(other_name, other_parts) ||
        parts.size() != other_parts.size()) {
        return false;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == other_parts[i]) continue;
        if (!same_but_for_case(parts[i], other_parts[i])) return false;
        // The parts before this one are one entry each, spelt alike: one
        // folder, listed once for both.
        const std::string folder = from_root(parts, i);
        const std::string entry = listed_entry(folder, parts[i]);
        if (entry.empty() || entry != listed_entry(folder, other_parts[i])) return false;
        parts[i] = entry;
        other_parts[i] = entry;
    }
    return true;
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
    if (same_identity(file, other_file)) return true;
    return file.st_dev == other_file.st_dev && one_file_by_folded_case(name, other_name);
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
