#include "runtime/value/value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

// Made ahead of every ordinary static initialiser, so that a table built while another
// file's statics are set up can already look things up.
[[gnu::init_priority(101)]] const Value NIL_VALUE;
[[gnu::init_priority(101)]] const ValueTable EMPTY_TABLE;

Value::Value(const char* text) : kind(VALUE_STRING), string(text) {}

Value Value::newTable() {
  Value v;
  v.kind = VALUE_TABLE;
  v.tableRef = std::make_shared<ValueTable>();
  return v;
}

const ValueTable& Value::table() const {
  // A Value whose kind was set to table by hand, without entries, reads as empty.
  if (kind == VALUE_TABLE && tableRef) return *tableRef;
  return EMPTY_TABLE;
}

int Value::len() const {
  int n = 0;
  forEachListEntry(*this, [&n](const Value&) { n++; });
  return n;
}

const Value& Value::getIndex(double key) const {
  // NaN compares neither less nor greater than any number, so a map search would match
  // whichever number key it met first.
  if (std::isnan(key)) return NIL_VALUE;
  const ValueTable& entries = table();
  auto it = entries.find(numberValue(key));
  return it == entries.end() ? NIL_VALUE : it->second;
}

const Value& Value::getFieldC(const char* key) const {
  // Nothing to find in an empty table or a non-table, and no key text to make for it.
  if (table().empty()) return NIL_VALUE;
  return getField(key);
}

const Value& Value::getField(const std::string& key) const {
  const ValueTable& entries = table();
  auto it = entries.find(textValue(key));
  return it == entries.end() ? NIL_VALUE : it->second;
}

void Value::set(Value key, Value value) {
  if (kind != VALUE_TABLE || !tableRef) return;
  // A NaN key would break the map's order; a nil key could never be read back from text.
  if (key.kind == VALUE_NIL || (key.kind == VALUE_NUMBER && std::isnan(key.number))) return;
  ValueTable& entries = *tableRef;
  if (value.kind == VALUE_NIL) {
    entries.erase(key);
    return;
  }
  // The end as the hint costs one comparison when the key belongs there, and falls back
  // to the usual search when it does not. An existing key keeps its node and takes the
  // new value, as the text's later entries replace earlier ones.
  size_t before = entries.size();
  auto entry = entries.try_emplace(entries.end(), std::move(key), std::move(value));
  if (entries.size() == before) entry->second = std::move(value);
}

std::optional<double> Value::toNumber() const {
  if (kind == VALUE_NUMBER) return number;
  // A zero byte would end the text early for strtod, and the bytes after it are not a number.
  if (kind != VALUE_STRING || string.find('\0') != std::string::npos) return std::nullopt;
  return parseNumber(string.c_str());
}

std::optional<double> parseNumber(const char* text) {
  char* end = nullptr;
  double number = std::strtod(text, &end);
  if (end == text) return std::nullopt;
  for (; *end != '\0'; end++) {
    if (!std::isspace(static_cast<unsigned char>(*end))) return std::nullopt;
  }
  return number;
}

Value numberValue(double n) {
  Value v;
  v.kind = VALUE_NUMBER;
  v.number = n;
  return v;
}

Value booleanValue(bool b) {
  Value v;
  v.kind = VALUE_BOOLEAN;
  v.boolean = b;
  return v;
}

Value textValue(const std::string& s) {
  Value v;
  v.kind = VALUE_STRING;
  v.string = s;
  return v;
}

std::string numberToText(double number) {
  char buffer[32];
  int n = std::snprintf(buffer, sizeof buffer, "%.14g", number);
  return std::string(buffer, static_cast<size_t>(n));
}
