#pragma once
// Counts heap allocations, so a benchmark can show that a steady frame allocates nothing.
// Every form of operator new (plain, array, nothrow, aligned) is replaced; in a build
// without the address sanitizer (which owns malloc itself) malloc, calloc, realloc and the
// aligned C allocators are counted too, so C libraries (SDL, SQLite, Box2D's allocator)
// are seen as well. Link allocation_counter.cpp to use it.

// Allocations made by this process so far.
long AllocationCount();
// Whether the C allocators are counted (false under the address sanitizer).
bool CountsMalloc();
// Bytes of heap blocks held now (usable sizes); -1 where the C allocators are not counted.
long HeapInUse();
// While set, the next allocation raises SIGTRAP (for a debugger): once, or with every
// each allocation until it is cleared.
void SetAllocationTrap(bool on, bool every = false);
