// The line on standard error that says why an output is refused, and that
// nothing was overwritten, in both programs: the output names an input, the
// other output before either is written, or the other output just written,
// which the file system took for a new file of its own until then. Code
// page 932 bytes, with the names as the bytes they were given.
#pragma once

#include <string>

std::string names_input(const std::string& output, const std::string& input);
std::string names_other_output(const std::string& output, const std::string& other);
std::string names_written_output(const std::string& output, const std::string& written);
