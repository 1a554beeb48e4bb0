#pragma once
// Counts the program's heap allocations (the benchmarks replace the global operator new),
// so a benchmark can show that a steady frame makes none.

#include <cstddef>

size_t heapAllocations();
