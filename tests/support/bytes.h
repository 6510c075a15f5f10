// Bytes as the tests make them: file contents, section contents, image
// contents and record data alike, kept in a std::string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using Bytes = std::string;

// Bytes counting up from first (mod 256), for contents that show their order.
Bytes counting_bytes(std::size_t count, unsigned first = 0);

// Bytes whose pattern does not repeat within a few gigabytes, so that bytes
// copied from another place of a file never look right; seed picks one.
Bytes patterned_bytes(std::uint32_t count, std::uint32_t seed);

// Every second byte from phase 0 or 1 on: the even or the odd ROM's share.
Bytes every_second(const Bytes& bytes, std::size_t phase);
