#pragma once

#include <string>
#include <vector>

struct TerminalRun {
    std::string screen;  // every byte the program wrote to its terminal
    int status = -1;     // exit status, or 128 + signal number when killed
};

// Runs a program (not through a shell) with its standard output and standard
// error on a new pseudo-terminal and standard input from /dev/null, in the
// given working folder, and waits for it. The terminal passes the bytes on
// as written (no CR added before a line feed). The variables that choose the
// console's character set and language, ROMKIT_CHARSET, LC_ALL, LC_CTYPE,
// LC_MESSAGES, LANG and LANGUAGE, are taken out of the environment and the given assignments ("LC_ALL=C.UTF-8")
// put in.
TerminalRun run_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& locale_settings,
                            const std::string& working_directory);
