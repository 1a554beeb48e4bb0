#pragma once
// The storage of table entries. Freed entries wait on a list of their thread for the next
// table, so that reading a save or a peer's message takes nothing from the heap once as
// many entries have lived at one time before, and freeing a table gives nothing back to
// it. A list never holds more than the most entries its thread had at once.

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>

template <class T>
struct EntryPool {
  using value_type = T;

  EntryPool() = default;
  template <class U>
  EntryPool(const EntryPool<U>&) {}

  T* allocate(size_t n) {
    if (n != 1 || !freeEntries) return static_cast<T*>(::operator new(n * sizeof(T)));
    FreeEntry* entry = freeEntries;
    freeEntries = entry->next;
    ASAN_UNPOISON_MEMORY_REGION(entry, sizeof(T));
    return reinterpret_cast<T*>(entry);
  }

  void deallocate(T* p, size_t n) {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    FreeEntry* entry = ::new (static_cast<void*>(p)) FreeEntry{freeEntries};
    freeEntries = entry;
    // Under the address sanitizer the rest of a waiting entry is out of bounds, so that a
    // use after its table freed it is still caught; the link stays readable for the leak
    // checker, which follows it to every waiting entry.
    ASAN_POISON_MEMORY_REGION(entry + 1, sizeof(T) - sizeof(FreeEntry));
  }

  template <class U>
  bool operator==(const EntryPool<U>&) const {
    return true;
  }

 private:
  struct FreeEntry {
    FreeEntry* next;
  };
  static_assert(sizeof(T) >= sizeof(FreeEntry));
  static inline thread_local FreeEntry* freeEntries = nullptr;
};
