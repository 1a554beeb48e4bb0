#include "benchmarks/heap_count.h"

#include <cstdlib>
#include <new>

namespace {
size_t allocations = 0;
}

size_t heapAllocations() { return allocations; }

// Out of line, so the compiler does not pair an inlined malloc with a library delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations++;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
