// Bytes as the tests make them: file contents, section contents, image
// contents and record data alike, kept in a std::string.
#pragma once

#include <cstddef>
#include <string>

using Bytes = std::string;

// Bytes counting up from first (mod 256), for contents that show their order.
Bytes counting_bytes(std::size_t count, unsigned first = 0);

// Every second byte from phase 0 or 1 on: the even or the odd ROM's share.
Bytes every_second(const Bytes& bytes, std::size_t phase);
