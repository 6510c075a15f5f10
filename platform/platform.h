// The host behind both programs.
//
// The programs were written for a Windows console, whose C runtime gave them
// a few things for free: text-mode files that store each line feed as CR LF
// and stop reading at a Ctrl-Z, a null device called "nul", file positions
// that are signed 32-bit numbers, directories that cannot be opened as files,
// and a console that shows their code page 932 text. The platform gives every
// host that same behaviour, so that the rest of the code reads the same
// everywhere; this header brings in each of its concerns:
#pragma once

#include "arguments.h"     // the command line's names, as the host holds them
#include "command_line.h"  // --help and --version
#include "console.h"       // standard output, as the user reads it
#include "file_copy.h"     // bytes moved from file to file by the host itself
#include "files.h"         // files read and written byte for byte, their streams
#include "host_files.h"    // names as the host opens them, the null device
#include "run_end.h"       // how a run ends: its status, a failure's message
#include "same_file.h"     // an output never replaces an input or another output
#include "text_files.h"    // CR LF line ends and Ctrl-Z, as the kit's text files
#include "work_memory.h"   // the large tables, in as few pages as the host allows
