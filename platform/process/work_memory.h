// Memory for the large tables of a run: the ROM image, its map and the blocks
// of text written from it.
//
// A page of memory costs a fault the first time a run touches it, and on a
// virtual machine each fault costs microseconds: a whole ROM image is
// hundreds of pages, more time than the rest of its run. The tables are
// taken from one area instead, which the host backs with large pages where
// it can: a single fault for all of them.
#pragma once

#include <cstddef>

// size bytes of the area, zero-filled and aligned to 64 bytes, for a table
// that lasts as long as the program.
void* take_work_memory(std::size_t size);
