// Each host's half of the work memory.
#pragma once

#include <cstddef>

// The size of one large page of the host.
constexpr std::size_t LARGE_PAGE_SIZE = std::size_t{1} << 21;

// Asks the host to back the region, which is aligned to a large page and one
// large page long, with a large page once it is touched. A host that cannot
// keeps ordinary pages; the memory is the same either way.
void ask_for_large_page(void* region);
