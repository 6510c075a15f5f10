#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct RunResult {
    std::string output;  // all that the program wrote on standard output
    std::string errors;  // all that it wrote on standard error
    int status = -1;     // exit status, or 128 + signal number when killed
};

// True when the programs under test are the Windows ones, run under Wine:
// Wine says things of its own on standard error and has no full device.
bool programs_run_under_wine();

// The command that runs the programs under test (Wine, qemu-user), empty for
// the programs built here; and the command line of a run, ending in a null,
// as execv takes it.
const std::vector<std::string>& program_launcher();
std::vector<char*> command_line(const std::string& program, const std::vector<std::string>& arguments);

// What a table row relies on that this host has and the Windows programs
// under Wine do not see; such a row's test is skipped there.
enum class HostOnly {
    no,
    full_device,  // /dev/full refusing a write
    file_names,   // a backslash that is no separator, a drive letter that is no drive
    symbolic_links,  // the host's symbolic links, which Wine does not show
    root_paths,  // flashpack's fifth argument from the root ("/tmp/odd.s") as a path, not an option
    iconv_names,  // a console character set named as iconv names it (EUC-JP)
    posix_console,  // the console in the locale's set wherever it goes; Windows writes code page 932 there
    devices,  // a POSIX device (/dev/zero) as an input
    windows_code_pages,  // Windows alone: its code pages, texts from files in the ANSI code page
};

// Why a row's test is skipped, or nullptr when it runs (always, against the
// programs built here):
//
//     if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
const char* reason_to_skip(HostOnly needs);

// Standard error without the programs' warnings (lines that start with
// "WARNING : "): what a run that should say nothing else there says. The
// warnings themselves have tables of their own.
std::string without_warnings(const std::string& errors);

// Waits for a child process to end: its exit status, or 128 + the signal
// number when a signal killed it.
int wait_for_status(pid_t pid);

// Runs a program with the given arguments (not through a shell), standard
// input from /dev/null, in the given working folder (the current one when
// empty), and waits for it. Its console text is the programs' own code page
// 932 bytes, whatever the locale of the tests: what the tables check.
RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& working_directory = {});

// The same, with more said about the run.
struct RunOptions {
    std::string working_directory;  // empty: the current one
    std::string output_file;        // standard output to this file (/dev/full), not to RunResult::output
    std::vector<std::string> environment;  // NAME=value settings added to the environment
    // The settings that choose the console's character set and language.
    // Unset: the programs' own code page 932 bytes. Set: ROMKIT_CHARSET,
    // LC_ALL, LC_CTYPE, LC_MESSAGES, LANG and LANGUAGE are taken out of the
    // environment and these NAME=value settings put in, so that a run shows
    // what a user with just these sees. (The Windows programs under Wine
    // get LC_MESSAGES=ja_JP.UTF-8 beside settings that name no locale, so
    // that they speak Japanese as the programs built here do.)
    std::optional<std::vector<std::string>> console_settings;
    // The user to run the program as, with that user's group and no other:
    // a test that runs as root drops to a user whom the modes of files and
    // folders bind. Empty: as the tests run.
    std::string user;
};
RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const RunOptions& options);

// The console of the programs' code run in this process (run_in_process, a
// death test) in the same code page 932 bytes as run_program's runs. Every
// test program calls it as it starts (kit_bytes_here.cpp).
void ask_for_kit_bytes_in_this_process();
