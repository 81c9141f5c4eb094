/*
 * Counts heap requests by replacing the global operator new and putting counting wrappers into
 * SQLite's allocator table. Both counters only grow, so a caller measures a stretch of work by
 * subtracting two readings.
 */
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCount.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_sqliteAllocations{0};

// SQLite's default allocator, wrapped to count; installed before SQLite starts.
sqlite3_mem_methods g_sqliteDefault{};

void* CountedMalloc(int n) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xMalloc(n);
}
void* CountedRealloc(void* p, int n) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xRealloc(p, n);
}

// The default table is fetched first and copied, so freeing and sizing stay SQLite's own and the
// wrappers have something to forward to. If either call fails, SqliteAllocationCount reports -1.
const bool g_sqliteCounted = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault) != SQLITE_OK) return false;
    sqlite3_mem_methods counted = g_sqliteDefault;
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();
}  // namespace

long mcbench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

long mcbench::SqliteAllocationCount() {
    return g_sqliteCounted ? g_sqliteAllocations.load(std::memory_order_relaxed) : -1;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for exhaustion, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
