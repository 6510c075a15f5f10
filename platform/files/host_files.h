// Where a name from the command line meets the host's file system: the one
// place that opens a stream by name or asks what a name is.
//
// The kit's consoles gave every name a device called "nul", the null device,
// in any case and in any folder spelling-free; each host maps it to its own.
// The rest of the programs keep names as the bytes they were given and print
// them that way; only here are they turned into what the host opens.
#pragma once

#include <cstdio>

// True for the name nul in any case: the null device, as on the kit's
// consoles. Every open maps it to the host's null device.
bool is_null_device_name(const char* name);

// Opens the named file as std::fopen would with this mode ("rb" or "wb").
// Null when it cannot be opened.
std::FILE* open_host_stream(const char* name, const char* mode);

// True when the name is a directory, which the kit's consoles could not open
// as a file.
bool is_host_directory(const char* name);

// True when an argument that begins with '/' names a file from the root of
// the file system, not an option: "/tmp/rom/odd.s" or "/dev/null" on a POSIX
// host, where options of the kit's form ("/3") hold no further '/'. On the
// kit's consoles every such argument is an option.
bool is_path_from_root(const char* argument);

// The length of the file behind an open stream, where the file system gives
// one: a regular file's size. False for a pipe or a device, whose length no
// one knows before the end.
bool host_file_length(std::FILE* stream, unsigned long long& length);
