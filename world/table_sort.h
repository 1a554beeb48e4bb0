#pragma once
// tableSort: the one sort used wherever the order of equal keys shows (trees sharing a y,
// brew picks, found co-op games). It is a quicksort and not stable; replays and saves
// depend on the exact order it leaves equal keys in, so its steps must not change.

#include <cstddef>
#include <utility>
#include <vector>

// Sorts positions lo..hi (1-based, inclusive) of a in place; less(x, y) is a strict
// less-than on the elements.
template <class T, class Less>
void tableSort(std::vector<T>& a, int lo, int hi, Less less) {
  auto at = [&a](int i) -> T& { return a[static_cast<std::size_t>(i - 1)]; };
  while (lo < hi) {
    if (less(at(hi), at(lo))) std::swap(at(lo), at(hi));
    if (hi - lo == 1) return;
    int m = (lo + hi) / 2;
    if (less(at(m), at(lo))) {
      std::swap(at(m), at(lo));
    } else if (less(at(hi), at(m))) {
      std::swap(at(m), at(hi));
    }
    if (hi - lo == 2) return;
    // The pivot parks at hi - 1, which the scans below never swap, so it can be read in
    // place. a[lo] <= pivot and a[hi - 1] == pivot stop the scans without bounds tests.
    std::swap(at(m), at(hi - 1));
    const T& pivot = at(hi - 1);
    int i = lo;
    int j = hi - 1;
    for (;;) {
      do i++; while (less(at(i), pivot));
      do j--; while (less(pivot, at(j)));
      if (j < i) break;
      std::swap(at(i), at(j));
    }
    std::swap(at(hi - 1), at(i));
    // Recurse into the smaller part and loop on the larger, so the stack stays shallow.
    if (i - lo < hi - i) {
      tableSort(a, lo, i - 1, less);
      lo = i + 1;
    } else {
      tableSort(a, i + 1, hi, less);
      hi = i - 1;
    }
  }
}
