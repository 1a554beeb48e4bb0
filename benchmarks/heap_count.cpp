#include "benchmarks/heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The mixer's thread allocates through the same operator new.
std::atomic<size_t> allocations{0};
}  // namespace

size_t heapAllocations() { return allocations.load(std::memory_order_relaxed); }

// Out of line, so the compiler does not pair an inlined malloc with a library delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
