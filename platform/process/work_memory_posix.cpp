// A POSIX host with transparent large pages (Linux) backs a region with one
// when asked; elsewhere the region keeps ordinary pages.
#include "process/work_memory_host.h"

#include <sys/mman.h>

#if ROMKIT_HAVE_MADV_HUGEPAGE
void ask_for_large_page(void* region)
{
    // Only advice: where large pages are switched off or none is free, the
    // region is backed page by page as before.
    ::madvise(region, LARGE_PAGE_SIZE, MADV_HUGEPAGE);
}
#else
void ask_for_large_page(void*) {}
#endif
