// What the same-file rule asks of the host, one answer for each kind of
// host (same_file_posix.cpp, same_file_windows.cpp). The null device "nul"
// is handled before any of these is asked. Each may throw std::bad_alloc,
// which the rule catches (same_file.cpp); no other exception leaves them.
#pragma once

// Both names open one existing regular file, by the file system's own
// identity of a file, so that two spellings of one path are caught too.
bool host_same_existing_file(const char* name, const char* other_name);

// The name opens a device rather than a file.
bool host_is_device_name(const char* name);

// Nothing exists under the name yet.
bool host_is_missing(const char* name);

// Both names, neither of which exists yet, would create one file when opened
// for writing: the same name in the same existing folder. A name whose folder
// does not exist cannot be created, and so names no file at all. True too
// when the host cannot tell where a name would be created, so that the
// output is refused rather than written.
bool host_same_new_file(const char* name, const char* other_name);
