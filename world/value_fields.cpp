#include "world/value_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool isFiniteNumber(const Value& entry) { return entry.kind == VALUE_NUMBER && std::isfinite(entry.number); }

double numberOr(const Value& entry, double fallback) { return isFiniteNumber(entry) ? entry.number : fallback; }

double keptWithin(double n, double low, double high) {
  double kept = std::clamp(n, low, high);
  return kept == 0 ? 0.0 : kept;
}

double countOf(const Value& entry) {
  return keptWithin(numberOr(entry, 0), 0.0, std::numeric_limits<double>::infinity());
}

int truncatedInt(double n) {
  // A hand-edited file can hold any number; converting one outside the int range would
  // be undefined, so it is held at the nearest end.
  if (std::isnan(n)) return 0;
  if (n <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (n >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(n));
}

bool isTruthy(const Value& entry) {
  if (entry.kind == VALUE_NIL) return false;
  return entry.kind != VALUE_BOOLEAN || entry.boolean;
}
