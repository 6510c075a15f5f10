// On Windows, names ignore the case of letters and a few names are devices
// in every folder.
#include "same_file_host.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

bool host_same_existing_file(const char* name, const char* other_name)
{
    std::error_code error;
    return fs::is_regular_file(name, error) && fs::is_regular_file(other_name, error) &&
           fs::equivalent(name, other_name, error);
}

// A name that no file may take since it names a device: CON, PRN, AUX, NUL,
// COM1-COM9 or LPT1-LPT9, in any case and with any extension, in any folder.
// Such a name never "exists" as a file, so without this two of them would
// look like one new file named twice.
bool host_is_device_name(const char* name)
{
    std::wstring stem = fs::path(name).filename().native();
    stem = stem.substr(0, stem.find(L'.'));
    for (wchar_t& c : stem) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL") return true;
    return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           stem[3] >= L'1' && stem[3] <= L'9';
}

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
    // The host's file names ignore the case of letters.
    const std::wstring a = where_created(name).native();
    const std::wstring b = where_created(other_name).native();
    auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}
