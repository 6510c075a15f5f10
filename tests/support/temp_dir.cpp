/*
 * Creates a uniquely named folder under the system temporary folder, reads and writes whole files
 * by name inside it, and deletes the folder and everything in it on destruction.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "romkit-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the name of the
    // folder it created.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The error_code overload keeps removal failures from throwing out of the destructor; they are
    // dropped.
    std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::path(std::string_view name) const { return (root_ / name).string(); }

void TempDir::write(std::string_view name, std::string_view bytes) const
{
    // An open failure is not checked here; it surfaces through the stream check after the write.
    std::ofstream file(path(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path(name));
}

std::string TempDir::read(std::string_view name) const
{
    std::ifstream file(path(name), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path(name));
    // istreambuf_iterator copies raw bytes, whitespace included.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TempDir::exists(std::string_view name) const { return std::filesystem::exists(root_ / name); }
