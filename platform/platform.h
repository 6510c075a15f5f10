// The host behind both programs.
//
// The programs were written for a Windows console, whose C runtime gave them
// a few things for free: text-mode files that store each line feed as CR LF
// and stop reading at a Ctrl-Z, a null device called "nul", file positions
// that are signed 32-bit numbers, directories that cannot be opened as files,
// and a console that shows their code page 932 text. The platform gives every
// host that same behaviour, so that the rest of the code reads the same
// everywhere.
//
// Its concerns are grouped by room, a folder each, and a room includes only
// the rooms below it. From the bottom: names (the command line's names as
// the host holds them, which the console and the files both need on
// Windows), console, files, process. The message catalog, a room of its own
// beside platform/ (messages/), lies below the console, which prints each
// message in the user's language from it. This header brings in each
// concern.
#pragma once

// The command line's names, as the host holds them.
#include "names/arguments.h"

// The console: standard output as the user reads it.
#include "console/console.h"

// Files: opening by name, byte streams, text files, identity, copying.
#include "files/file_copy.h"    // bytes moved from file to file by the host itself
#include "files/files.h"        // files read and written byte for byte, their streams
#include "files/host_files.h"   // names as the host opens them, the null device
#include "files/same_file.h"    // an output never replaces an input or another output
#include "files/text_files.h"   // CR LF line ends and Ctrl-Z, as the kit's text files

// The process: its command line, its end, its memory.
#include "process/command_line.h"  // --help and --version
#include "process/run_end.h"       // how a run ends: its status, a failure's message
#include "process/work_memory.h"   // the large tables, in as few pages as the host allows
