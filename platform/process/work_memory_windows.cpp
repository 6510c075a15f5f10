// Windows gives large pages only to an account that holds the right to lock
// pages in memory, which a console user does not; the region keeps ordinary
// pages.
#include "process/work_memory_host.h"

void ask_for_large_page(void*) {}
