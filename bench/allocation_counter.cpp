/*
 * Replaces the program's global operator new and delete and, outside an address sanitizer build,
 * the C allocators, so that each allocation request passes through one counter before it is
 * served. The replacements forward to glibc's internal entry points, and the operators go there
 * directly rather than through malloc, so one request counts once. A second total follows the
 * usable bytes held, added as a block is handed out and taken off before it is freed. The trap
 * shares the counting path: once armed, it stops the program inside the allocating call, with the
 * culprit on the stack.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. That test sits in a
// nested #if because a preprocessor without __has_feature could not parse the call.
#define DIPFLUX_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIPFLUX_COUNT_MALLOC 0
#endif
#endif
#ifndef DIPFLUX_COUNT_MALLOC
#define DIPFLUX_COUNT_MALLOC 1
#endif

// A debugger breaks here ("break AllocationTrapHit"); without one a single trap stops the
// program with SIGTRAP.
extern "C" __attribute__((noinline)) void AllocationTrapHit(bool every) {
    if (!every) std::raise(SIGTRAP);
    // The empty asm counts as a side effect, so the optimiser cannot drop calls to this function
    // when every is true and the body would otherwise do nothing.
    asm volatile("");
}

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> trap{false};
bool trapEvery = false;  // every allocation while set, not only the first
// Requests are counted before they are served, so one that fails counts too. This runs inside
// malloc itself and must not allocate, or it would call itself again.
void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (trap.load(std::memory_order_relaxed)) {
        // A single trap is disarmed before it is raised, so allocations made while handling the
        // stop do not trap again.
        if (!trapEvery) trap.store(false, std::memory_order_relaxed);
        AllocationTrapHit(trapEvery);
    }
}
}  // namespace

void SetAllocationTrap(bool on, bool every) {
    trapEvery = every;
    trap.store(on, std::memory_order_relaxed);
}

long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
bool CountsMalloc() { return DIPFLUX_COUNT_MALLOC != 0; }

#if DIPFLUX_COUNT_MALLOC
// glibc's own allocator under its internal names: the replacements below count and forward.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
size_t malloc_usable_size(void* p);
}

namespace {
std::atomic<long> heapBytes{0};
// Adds the block's usable size, not the requested one, because Released can ask for only that
// figure later; the two then cancel exactly. Null passes through uncounted.
void* Held(void* p) {
    if (p) heapBytes.fetch_add(long(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
// Must run before the block is freed, since its size cannot be read afterwards.
void Released(void* p) {
    if (p) heapBytes.fetch_sub(long(malloc_usable_size(p)), std::memory_order_relaxed);
}
}  // namespace

long HeapInUse() { return heapBytes.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(size_t size) {
    Count();
    return Held(__libc_malloc(size));
}
void* calloc(size_t count, size_t size) {
    Count();
    return Held(__libc_calloc(count, size));
}
// One call counts as one allocation, even when the block shrinks or stays in place. The old size
// is taken off first because p may be gone after the call. With size 0 glibc frees p and returns
// null, so the subtraction stands; on a failed resize it is added back.
void* realloc(void* p, size_t size) {
    Count();
    Released(p);
    void* q = __libc_realloc(p, size);
    if (!q && size) Held(p);  // failed: the old block stays
    return Held(q);
}
void free(void* p) {
    Released(p);
    __libc_free(p);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return Held(__libc_memalign(alignment, size));
}
void* memalign(size_t alignment, size_t size) {
    Count();
    return Held(__libc_memalign(alignment, size));
}
// Failure is reported by the return value, and *out is left untouched.
int posix_memalign(void** out, size_t alignment, size_t size) {
    Count();
    void* p = Held(__libc_memalign(alignment, size));
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace {
// A size of 0 becomes 1, because operator new must return a real pointer even for an empty
// request.
void* Raw(size_t size) { return Held(__libc_malloc(size ? size : 1)); }
void* RawAligned(size_t size, std::align_val_t a) { return Held(__libc_memalign(size_t(a), size ? size : 1)); }
void RawFree(void* p) {
    Released(p);
    __libc_free(p);
}
}  // namespace
#else
long HeapInUse() { return -1; }
namespace {
void* Raw(size_t size) { return std::malloc(size ? size : 1); }
void* RawAligned(size_t size, std::align_val_t a) {
    const size_t alignment = size_t(a);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // alignment 16 become 35 / 16 * 16 = 32.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void RawFree(void* p) { std::free(p); }
}  // namespace
#endif

// The replacements pair their allocator with its free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    Count();
    if (void* p = Raw(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    Count();
    if (void* p = Raw(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    Count();
    return Raw(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    Count();
    return Raw(size);
}
void* operator new(size_t size, std::align_val_t a) {
    Count();
    if (void* p = RawAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t a) {
    Count();
    if (void* p = RawAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    Count();
    return RawAligned(size, a);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    Count();
    return RawAligned(size, a);
}
// Every form of delete ends in RawFree, whatever size or alignment it is given, since plain and
// aligned blocks come from the same allocator.
void operator delete(void* p) noexcept { RawFree(p); }
void operator delete[](void* p) noexcept { RawFree(p); }
void operator delete(void* p, size_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t) noexcept { RawFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { RawFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { RawFree(p); }
