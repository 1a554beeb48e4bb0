#pragma once
// Tables written out in tests, where one set call per entry would bury the data.

#include <initializer_list>
#include <string>
#include <utility>

#include "runtime/value/value.h"

inline Value tableOf(std::initializer_list<std::pair<Value, Value>> entries) {
  Value t = Value::newTable();
  for (const auto& [key, value] : entries) t.set(key, value);
  return t;
}
