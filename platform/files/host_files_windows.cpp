// A Windows host opens names as UTF-16 (see arguments_windows.h); its null
// device is NUL.
#include "files/host_files.h"

#include "names/arguments_windows.h"

#include <windows.h>

#include <io.h>
#include <sys/stat.h>

#include <string>

namespace {

std::wstring host_name(const char* name) { return is_null_device_name(name) ? L"NUL" : wide_name(name); }

}  // namespace

std::FILE* open_host_stream(const char* name, const char* mode)
{
    const wchar_t* wide_mode = mode[0] == 'r' ? L"rb" : L"wb";
    try {
        return ::_wfopen(host_name(name).c_str(), wide_mode);
    } catch (...) {
        // No memory for the name: a file that cannot be opened.
        return nullptr;
    }
}

bool is_host_directory(const char* name)
{
    try {
        const DWORD attributes = ::GetFileAttributesW(host_name(name).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    } catch (...) {
        // Not knowing, the name is not opened: refused like a directory.
        return true;
    }
}

bool is_path_from_root(const char*) { return false; }

bool host_file_length(std::FILE* stream, unsigned long long& length)
{
    struct _stat64 status;
    if (::_fstat64(::_fileno(stream), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return false;
    length = static_cast<unsigned long long>(status.st_size);
    return true;
}
