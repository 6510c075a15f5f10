// Comparisons of what a run printed and wrote with what it should have, for
// gtest's EXPECT_PRED_FORMAT2. They check the exact bytes, and their failure
// messages show where the two part instead of two long escaped strings:
//
//     EXPECT_PRED_FORMAT2(same_console_text, c.output, run.output);
//     EXPECT_PRED_FORMAT2(same_file_bytes, c.files.at(name), folder.read(name)) << name;
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

// A program's console output against the text it should be, written as UTF-8:
// equal when the output is exactly the code page 932 bytes of the text. A
// difference shows both as UTF-8 text, line by line, and the first line
// that differs.
testing::AssertionResult same_console_text(const char* expected_expression, const char* actual_expression,
                                           std::string_view expected_utf8, std::string_view actual);

// The same for two console outputs of the programs, both code page 932 bytes.
testing::AssertionResult same_console_bytes(const char* expected_expression, const char* actual_expression,
                                            std::string_view expected, std::string_view actual);

// A file's bytes: a difference shows both sizes, the first offset that
// differs and both sides in hexadecimal around it (and, for text files such
// as S-record files, the first line that differs).
testing::AssertionResult same_file_bytes(const char* expected_expression, const char* actual_expression,
                                         std::string_view expected, std::string_view actual);

// The files of a folder, by name: a difference names the files missing and
// those not expected, and shows each file that differs as same_file_bytes.
testing::AssertionResult same_files(const char* expected_expression, const char* actual_expression,
                                    const std::map<std::string, std::string>& expected,
                                    const std::map<std::string, std::string>& actual);
