// On Windows one file is one volume and file index, whatever the name that
// reaches it: another drive letter for the same folder (subst, a mapped
// drive), a junction, a hard link, a short 8.3 name or other letter cases.
// Names are made whole by the host's own rules (GetFullPathNameW), which
// also drop trailing dots and spaces as the open drops them and tell which
// names are devices; names ignore the case of letters.
#include "files/same_file_host.h"

#include "names/arguments_windows.h"

#include <windows.h>

#include <string>

namespace {

struct Identity {
    DWORD volume = 0;
    DWORD index_high = 0;
    DWORD index_low = 0;
    bool is_folder = false;
};

bool same_identity(const Identity& a, const Identity& b)
{
    return a.volume == b.volume && a.index_high == b.index_high && a.index_low == b.index_low;
}

// The identity of an existing file or folder on a disk; false for a device
// or a name that opens nothing. Opened without access rights and sharing
// every access, the file stays as free for others as it was, and a folder
// opens too (backup semantics).
bool identity_of(const std::wstring& name, Identity& identity)
{
    const HANDLE handle = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &information);
    ::CloseHandle(handle);
    if (!known) return false;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index_high = information.nFileIndexHigh;
    identity.index_low = information.nFileIndexLow;
    identity.is_folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

// The name made whole as the open makes it; empty when it cannot be.
std::wstring full_name(const char* name)
{
    const std::wstring wide = wide_name(name);
    if (wide.empty()) return wide;
    DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full;
    // A second try in case the working folder changed in between.
    for (int tries = 0; tries < 2 && size > 0; ++tries) {
        full.resize(size);
        const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
        if (length < size) {
            full.resize(length);
            return full;
        }
        size = length;
    }
    return std::wstring();
}

bool equal_ignoring_case(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

}  // namespace

bool host_same_existing_file(const char* name, const char* other_name)
{
    Identity file;
    Identity other_file;
    return identity_of(wide_name(name), file) && !file.is_folder && identity_of(wide_name(other_name), other_file) &&
           !other_file.is_folder && same_identity(file, other_file);
}

// A device is whatever the host makes a device of: CON, PRN, AUX, NUL, COM1
// to COM9 and LPT1 to LPT9 in any case, in any folder, with any extension,
// a colon or trailing spaces ("NUL:", "nul ", "C:\x\nul.txt"), which the
// host's whole name turns into \\.\NUL; and every other \\.\ name.
bool host_is_device_name(const char* name) { return full_name(name).starts_with(L"\\\\.\\"); }

bool host_is_missing(const char* name)
{
    if (::GetFileAttributesW(wide_name(name).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

namespace {

// Where opening the name for writing would create a file: the existing folder
// it would be made in and its name there. False when there is no such folder,
// or no name to create in it. The system follows the links on the way when it
// opens the folder, as it does when it opens the file: no text of theirs is
// joined here, and the whole name meets the same length rule as that open.
bool new_file_place(const char* name, Identity& folder, std::wstring& leaf)
{
    const std::wstring full = full_name(name);
    const std::size_t separator = full.find_last_of(L"\\/");
    if (separator == std::wstring::npos || separator + 1 == full.size()) return false;
    leaf = full.substr(separator + 1);
    // A drive's root keeps its separator ("C:\"); any other folder drops it.
    const bool root = separator == 0 || full[separator - 1] == L':';
    return identity_of(full.substr(0, root ? separator + 1 : separator), folder) && folder.is_folder;
}

}  // namespace

bool host_same_new_file(const char* name, const char* other_name)
{
    Identity folder;
    Identity other_folder;
    std::wstring leaf;
    std::wstring other_leaf;
    return new_file_place(name, folder, leaf) && new_file_place(other_name, other_folder, other_leaf) &&
           same_identity(folder, other_folder) && equal_ignoring_case(leaf, other_leaf);
}
