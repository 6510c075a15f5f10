/*
 * Makes test bytes: a run counting up mod 256, every second byte from a phase, and a seeded
 * pseudo-random run.
 */
#include "bytes.h"

Bytes counting_bytes(std::size_t count, unsigned first)
{
    Bytes bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((first + i) & 0xFF);
    return bytes;
}

Bytes every_second(const Bytes& bytes, std::size_t phase)
{
    Bytes half;
    for (std::size_t i = phase; i < bytes.size(); i += 2) half += bytes[i];
    return half;
}

Bytes patterned_bytes(std::uint32_t count, std::uint32_t seed)
{
    Bytes bytes(count, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Each byte is the top eight bits of the state after one linear congruential step.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}
