#pragma once
// Memory for the objects that streaming makes and drops all the time (tiles, the entries
// of the map's tables): blocks of one size go back to a free list of that size when freed
// and are handed out again, so steady streaming allocates nothing once the lists hold the
// peak. Main thread only; the memory is kept for reuse, never given back.

#include <cstddef>
#include <new>
#include <vector>

namespace NodePool {

// A block of at least size bytes (aligned like operator new), from the list of its size
// class or, for large sizes and empty lists, from operator new.
void* Take(size_t size);
// Gives a block from Take back; size must be the size it was taken with.
void Give(void* p, size_t size) noexcept;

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
