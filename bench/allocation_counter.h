#pragma once
// Counts heap allocations through a replaced global operator new, so a benchmark can show
// that a steady frame allocates nothing. Link allocation_counter.cpp to use it.

// Allocations made by this process so far.
long AllocationCount();
