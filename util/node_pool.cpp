#include "util/node_pool.h"

#include <array>
#include <cstdint>

namespace {

constexpr size_t GRANULE = 16;       // operator new's alignment on this platform
constexpr size_t LARGEST = 2048;     // bigger blocks are not pooled
constexpr size_t CLASSES = LARGEST / GRANULE;

std::array<void*, CLASSES + 1> freeLists{};  // by size class; each block's first word links the next

size_t ClassOf(size_t size) { return (size + GRANULE - 1) / GRANULE; }

}  // namespace

namespace NodePool {

void* Take(size_t size) {
    const size_t c = ClassOf(size ? size : 1);
    if (c > CLASSES) return ::operator new(size);
    if (void* p = freeLists[c]) {
        freeLists[c] = *static_cast<void**>(p);
        return p;
    }
    return ::operator new(c * GRANULE);
}

void Give(void* p, size_t size) noexcept {
    if (!p) return;
    const size_t c = ClassOf(size ? size : 1);
    if (c > CLASSES) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = freeLists[c];
    freeLists[c] = p;
}

}  // namespace NodePool
