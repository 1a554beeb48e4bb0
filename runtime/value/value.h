#pragma once
// Value: the one dynamic data type of the game. Save files, the profile and every co-op
// message are trees of Values. Five kinds; tables are ordered maps from Value to Value,
// shared between copies, everything else is copied.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/value/entry_pool.h"

enum ValueKind : int32_t {
  VALUE_NIL = 0,
  VALUE_BOOLEAN = 1,
  VALUE_NUMBER = 2,
  VALUE_STRING = 3,
  VALUE_TABLE = 4,
};

class Value;

// Key order of every table, and so of the table text: by kind (nil, boolean, number,
// string, table), then false before true, numbers numerically, strings bytewise as
// unsigned bytes with the shorter prefix first, tables by the address of their entries.
struct ValueLess {
  bool operator()(const Value& a, const Value& b) const;
};

// Never holds a nil value, a nil key or a NaN key: Value::set refuses them.
using ValueTable = std::map<Value, Value, ValueLess, EntryPool<std::pair<const Value, Value>>>;

class Value {
 public:
  // Every member is present whatever the kind; those the kind does not use stay zero or
  // empty. Booleans, numbers and byte strings are made by setting kind and the member.
  ValueKind kind = VALUE_NIL;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::shared_ptr<ValueTable> tableRef;

  Value() = default;
  Value(const char* text);
  // A literal 0 would otherwise quietly become a string through the null pointer.
  Value(std::nullptr_t) = delete;

  static Value newTable();

  // The entries in key order; an empty table for anything that is not a table.
  const ValueTable& table() const;
  // The count of consecutive number keys 1, 2, 3, ...; 0 for anything but a table. One
  // walk over the list, as forEachListEntry makes it, not a search per entry.
  int len() const;
  // Lookups give NIL_VALUE when the key is absent or this is not a table. The reference
  // lives as long as the entry; copy what you keep.
  const Value& getIndex(double key) const;
  const Value& getFieldC(const char* key) const;
  const Value& getField(const std::string& key) const;
  // Stores value under key in this table, or erases the key when value is nil. Does
  // nothing when this is not a table, and for a nil or NaN key, which no text can carry.
  // A key after every key already there (as the writer's sorted text and lists filled
  // from 1 give them) goes in without a search.
  void set(Value key, Value value);

  // A number, or a string that holds exactly one number with optional white space.
  std::optional<double> toNumber() const;
};

// Inline, because every step of every table search calls it.
inline bool ValueLess::operator()(const Value& a, const Value& b) const {
  if (a.kind != b.kind) return a.kind < b.kind;
  switch (a.kind) {
    case VALUE_BOOLEAN: return !a.boolean && b.boolean;
    case VALUE_NUMBER: return a.number < b.number;
    case VALUE_STRING:
      // Keys mostly differ in their first byte, which settles the order without a call.
      if (!a.string.empty() && !b.string.empty() && a.string[0] != b.string[0]) {
        return static_cast<unsigned char>(a.string[0]) < static_cast<unsigned char>(b.string[0]);
      }
      return a.string < b.string;  // char_traits compares as unsigned bytes
    case VALUE_TABLE: return std::less<const ValueTable*>()(a.tableRef.get(), b.tableRef.get());
    default: return false;
  }
}

// Calls read with each entry of the list the table holds, the values under the number keys
// 1, 2, ..., len() in order: one search for key 1, then a step per entry. Number keys sit
// together in numeric order, so the list is the run of them from 1 on, any fraction
// between two whole keys passed over.
template <class Read>
void forEachListEntry(const Value& list, Read read) {
  const ValueTable& entries = list.table();
  double next = 1;
  Value first;
  first.kind = VALUE_NUMBER;
  first.number = next;
  for (auto it = entries.lower_bound(first); it != entries.end(); ++it) {
    if (it->first.kind != VALUE_NUMBER || it->first.number > next) return;
    if (it->first.number != next) continue;
    read(it->second);
    next++;
  }
}

// A number, boolean or text Value; tables come from Value::newTable.
Value numberValue(double n);
Value booleanValue(bool b);
Value textValue(const std::string& s);

// Returned by every lookup that finds nothing, and by table() for a non-table.
extern const Value NIL_VALUE;
extern const ValueTable EMPTY_TABLE;

// The whole text as one number (strtod), allowing white space around it.
std::optional<double> parseNumber(const char* text);
// "%.14g": at most 14 significant digits, the form numbers take in every text.
std::string numberToText(double number);
