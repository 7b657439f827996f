#pragma once
// Memory for the objects that streaming makes and drops all the time (tiles, animations,
// effects, the entries of the map's tables): blocks of one size go back to a free list of
// that size when freed and are handed out again, so steady streaming allocates nothing once
// the lists hold the peak. Main thread only; the memory is kept for reuse, never given
// back. Sanitizer builds do not pool, so a use after free is still found there.

#include <array>
#include <cstddef>
#include <new>
#include <vector>

// Free lists by size class (16-byte steps up to 2 KiB; larger blocks are not kept).
class BlockLists {
public:
    static constexpr size_t GRANULE = 16;  // operator new's alignment on this platform
    static constexpr size_t LARGEST = 2048;

    void* Take(size_t size);
    // Gives a block from Take back; size must be the size it was taken with.
    void Give(void* p, size_t size) noexcept;

private:
    static size_t ClassOf(size_t size) { return ((size ? size : 1) + GRANULE - 1) / GRANULE; }
    std::array<void*, LARGEST / GRANULE + 1> lists{};  // each block's first word links the next
};

namespace NodePool {

// A block of at least size bytes, aligned like operator new: from the game's lists, or
// straight from operator new in a sanitizer build.
void* Take(size_t size);
void Give(void* p, size_t size) noexcept;
bool Pooling();  // whether this build keeps freed blocks

}  // namespace NodePool

// A standard allocator over NodePool, for containers that streaming fills and empties all
// the time (hash tables' nodes and buckets, small vectors).
template <class T>
class PoolAllocator {
public:
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(NodePool::Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { NodePool::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;
