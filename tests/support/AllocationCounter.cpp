/*
 * The forms of operator new replaced here all go through Allocate, which takes memory from malloc
 * and adds to one shared total while at least one CountAllocations is alive; the deletes give it
 * back with free. The total is never reset, so counters may overlap, each reading its own
 * difference.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<int> g_counters{0};

void* Allocate(std::size_t size) noexcept {
    if (g_counters.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for running out of memory, so an empty request
    // takes one byte.
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace testing_support {

// Remembers the total so far: started at 40, a counter reads 3 once it stands at 43.
CountAllocations::CountAllocations() : start_(g_allocations.load()) {
    ++g_counters;
}
CountAllocations::~CountAllocations() {
    --g_counters;
}
long CountAllocations::count() const {
    return g_allocations.load() - start_;
}

} // namespace testing_support
