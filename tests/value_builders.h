#pragma once
// Short ways to make Values in tests, where the kind-and-member form would bury the data.

#include <initializer_list>
#include <string>
#include <utility>

#include "runtime/value/value.h"

inline Value num(double n) {
  Value v;
  v.kind = VALUE_NUMBER;
  v.number = n;
  return v;
}

inline Value flag(bool b) {
  Value v;
  v.kind = VALUE_BOOLEAN;
  v.boolean = b;
  return v;
}

inline Value bytes(std::string s) {
  Value v;
  v.kind = VALUE_STRING;
  v.string = std::move(s);
  return v;
}

inline Value tableOf(std::initializer_list<std::pair<Value, Value>> entries) {
  Value t = Value::newTable();
  for (const auto& [key, value] : entries) t.set(key, value);
  return t;
}
