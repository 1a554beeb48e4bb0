#pragma once
// Whether a file's table holds only finite numbers: a nan or inf written into a save
// comes back with the next start.

#include <cmath>

#include "runtime/value/value.h"

inline bool allNumbersFinite(const Value& table) {
  for (const auto& [key, entry] : table.table()) {
    if (key.kind == VALUE_NUMBER && !std::isfinite(key.number)) return false;
    if (entry.kind == VALUE_NUMBER && !std::isfinite(entry.number)) return false;
    if (entry.kind == VALUE_TABLE && !allNumbersFinite(entry)) return false;
  }
  return true;
}
