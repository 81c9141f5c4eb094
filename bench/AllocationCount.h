#pragma once
// Every allocation made through new in the benchmark program is counted, so frame loops can show
// that they make none.
namespace mcbench {
/// Allocations through new since the program started.
long AllocationCount();
}  // namespace mcbench
