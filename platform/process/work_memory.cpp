#include "process/work_memory.h"

#include <cstdint>
#include <cstdlib>

#include "process/work_memory_host.h"

namespace {

// Twice a large page, so that one whole large page lies inside wherever the
// area begins. Parts that are never touched cost nothing.
alignas(4096) unsigned char area[2 * LARGE_PAGE_SIZE];
unsigned char* const area_end = area + sizeof area;

// Where the tables go: from the start of the large page on. Null until the
// first table is taken.
unsigned char* next_free = nullptr;

constexpr std::size_t TABLE_ALIGNMENT = 64;

}  // namespace

void* take_work_memory(std::size_t size)
{
    if (next_free == nullptr) {
        const auto address = reinterpret_cast<std::uintptr_t>(area);
        next_free = area + (LARGE_PAGE_SIZE - address % LARGE_PAGE_SIZE) % LARGE_PAGE_SIZE;
        ask_for_large_page(next_free);
    }
    size = (size + TABLE_ALIGNMENT - 1) / TABLE_ALIGNMENT * TABLE_ALIGNMENT;
    if (size <= static_cast<std::size_t>(area_end - next_free)) {
        void* table = next_free;
        next_free += size;
        return table;
    }
    // The programs' tables fit the large page with room to spare; one added
    // beyond the area comes from the heap, zero-filled all the same, and a
    // program that cannot have its tables cannot start.
    void* table = std::calloc(1, size);
    if (table == nullptr) std::abort();
    return table;
}
