/*
 * Reads a file whole in binary mode, returning a gtest failure that names the path when it cannot
 * be opened or the stream reports an error.
 */
#include "read_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

testing::AssertionResult read_file(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return testing::AssertionFailure() << "cannot open " << path << ": " << std::strerror(errno);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Only a stream error fails here, so an empty file gives empty bytes and success.
    if (file.bad()) return testing::AssertionFailure() << "cannot read " << path;
    return testing::AssertionSuccess();
}
