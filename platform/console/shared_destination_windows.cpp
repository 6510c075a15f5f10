// On Windows a process has one console, which both streams show when both
// are console handles; two handles to a file (cmd's "2>&1" duplicates the
// handle) are one file when its volume and file index are the same. A pipe
// has no file index to compare, so two pipe handles count as two places.
#include "console/shared_destination.h"

#include <windows.h>

namespace {

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool errors_share_output_destination()
{
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE || errors == nullptr || errors == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (output == errors) return true;
    const bool output_console = is_console(output);
    const bool errors_console = is_console(errors);
    if (output_console || errors_console) return output_console && errors_console;
    BY_HANDLE_FILE_INFORMATION output_file{};
    BY_HANDLE_FILE_INFORMATION errors_file{};
    if (!::GetFileInformationByHandle(output, &output_file) || !::GetFileInformationByHandle(errors, &errors_file)) {
        return false;
    }
    return output_file.dwVolumeSerialNumber == errors_file.dwVolumeSerialNumber &&
           output_file.nFileIndexHigh == errors_file.nFileIndexHigh &&
           output_file.nFileIndexLow == errors_file.nFileIndexLow;
}
