// A Windows host opens names through its C runtime; its null device is NUL.
#include "host_files.h"

#include <filesystem>
#include <system_error>

namespace {

const char* host_name(const char* name) { return is_null_device_name(name) ? "NUL" : name; }

}  // namespace

std::FILE* open_host_stream(const char* name, const char* mode) { return std::fopen(host_name(name), mode); }

bool is_host_directory(const char* name)
{
    std::error_code error;
    return std::filesystem::is_directory(host_name(name), error);
}

bool is_path_from_root(const char*) { return false; }
