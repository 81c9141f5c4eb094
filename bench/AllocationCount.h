#pragma once
// Every allocation made through new in the benchmark program is counted, so frame loops can show
// that they make none; SQLite's own allocations are counted apart.
namespace mcbench {
/// Allocations through new since the program started.
long AllocationCount();
/// Allocations SQLite made (its malloc and realloc) since the program started.
long SqliteAllocationCount();
}  // namespace mcbench
