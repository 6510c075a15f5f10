#pragma once

#include <string>
#include <vector>

struct RunResult {
    std::string output;  // all that the program wrote on standard output
    std::string errors;  // all that it wrote on standard error
    int status = -1;     // exit status, or 128 + signal number when killed
};

// Runs a program with the given arguments (not through a shell), standard
// input from /dev/null, in the given working folder (the current one when
// empty), and waits for it.
RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& working_directory = {});
