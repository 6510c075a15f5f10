#pragma once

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

// Runs a program with the given arguments (not through a shell), standard
// input from /dev/null, in the given working folder (the current one when
// empty), and waits for it.
RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& working_directory = {});
