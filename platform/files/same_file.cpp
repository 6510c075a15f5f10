#include "files/same_file.h"

#include "files/host_files.h"
#include "files/same_file_host.h"

namespace {

bool names_one_existing_file(const char* name, const char* other_name)
{
    if (is_null_device_name(name) || is_null_device_name(other_name)) return false;
    return host_same_existing_file(name, other_name);
}

}  // namespace

// The host's answers take memory for the names they look at. Without it the
// question stays open, and the answer that keeps the user's files is yes: one
// output refused rather than a file replaced.

bool same_existing_file(const char* name, const char* other_name)
{
    try {
        return names_one_existing_file(name, other_name);
    } catch (...) {
        return true;
    }
}

bool writes_over(const char* output_name, const char* other_name)
{
    if (other_name == nullptr) return false;
    try {
        if (names_one_existing_file(output_name, other_name)) return true;
        if (is_null_device_name(output_name) || is_null_device_name(other_name)) return false;
        if (host_is_device_name(output_name) || host_is_device_name(other_name)) return false;
        // Two names of one file that is not there yet: the first output would
        // be written and then replaced by the second.
        return host_is_missing(output_name) && host_is_missing(other_name) &&
               host_same_new_file(output_name, other_name);
    } catch (...) {
        return true;
    }
}
