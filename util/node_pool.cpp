/*
 * Pops and pushes freed blocks on linked lists, one per size class, and turns to operator new when
 * a list is empty or the size is over 2048.
 */
#include "util/node_pool.h"

void* BlockLists::Take(size_t size) {
    const size_t c = ClassOf(size);
    if (c >= lists.size()) return ::operator new(size);
    if (void* p = lists[c]) {
        lists[c] = *static_cast<void**>(p);
        return p;
    }
    // The whole class size is allocated, 32 bytes for a request of 17, so the block fits any later
    // request of its class.
    return ::operator new(c * GRANULE);
}

void BlockLists::Give(void* p, size_t size) noexcept {
    if (!p) return;
    const size_t c = ClassOf(size);
    if (c >= lists.size()) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = lists[c];
    // The class comes from the caller's size alone: too large a size would file a small block
    // where bigger requests are served.
    lists[c] = p;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

// Never destroyed: blocks may be given back while other statics are torn down at exit.
BlockLists& Lists() {
    static BlockLists* lists = new BlockLists();
    return *lists;
}

}  // namespace

namespace NodePool {

void* Take(size_t size) { return POOLED ? Lists().Take(size) : ::operator new(size); }

void Give(void* p, size_t size) noexcept {
    if (POOLED) Lists().Give(p, size);
    else ::operator delete(p);
}

bool Pooling() { return POOLED; }

}  // namespace NodePool
