#pragma once

#include <gtest/gtest.h>

#include <string>

// Reads a whole file into bytes, or says why it cannot, so that a test can
// stop cleanly on a missing fixture:
//
//     std::string bytes;
//     ASSERT_TRUE(read_file(path, bytes));
testing::AssertionResult read_file(const std::string& path, std::string& bytes);
