// Bytes moved from one file to another by the host itself, where it can,
// without passing through the program's memory: a binary image of many
// megabytes then costs about what copying the file costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Moves up to length bytes of input, from the file position from on, to the
// end of what output holds; output's stream must have nothing waiting in its
// buffer. It never moves a byte of a unit of unit bytes (counted from from)
// that the input does not hold in full, and when the host stops inside a
// unit (a failed read, a full disk), that unit's part is taken back out of
// the output. The caller moves the rest the ordinary way, from the input
// position from + the bytes moved (resume_input_at), and so meets whatever
// stopped the host and reports it as ever.
//
// Returns the bytes moved: all that the host could move up to a point of its
// choosing, or, where it stopped early, whole units (unless a part that
// could not be taken back stays). 0 where the host cannot move bytes between
// these two files (another file system, a device, a host without such a
// call): then nothing has changed.
std::uint32_t move_whole_units(std::FILE* input, std::uint32_t from, std::FILE* output, std::uint32_t length,
                               std::uint32_t unit);

// A host may move fewer bytes at a call than it is asked for, and the copy
// asks again for the rest. Tests make it do so: with a limit, each of the
// host's moves takes at most that many bytes (0, as at the start: no limit
// but the host's own). Where the host moves no bytes, nothing changes.
void limit_host_moves(std::size_t most_per_call);

// Puts the input stream at a position, 2 GiB and beyond too, for the
// ordinary way to go on where move_whole_units stopped; false when it cannot.
bool resume_input_at(std::FILE* input, std::uint64_t position);
