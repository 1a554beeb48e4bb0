#pragma once
// The check both fuzz targets make of every value a parser accepts: the writer's text of
// it must be read back by both parsers (the peer parser only within its depth), and once
// numbers have settled at fourteen digits the text must come back unchanged.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/value/table_text.h"

namespace fuzzcheck {

constexpr int PEER_DEPTH_LIMIT = 16;

// Nesting of tables, counting tables used as keys.
inline int treeDepth(const Value& v) {
  if (v.kind != VALUE_TABLE) return 0;
  int deepest = 0;
  for (const auto& [key, entry] : v.table()) deepest = std::max({deepest, treeDepth(key), treeDepth(entry)});
  return deepest + 1;
}

// Table keys are ordered by address, so their order, and the text, changes between parses.
inline bool hasTableKey(const Value& v) {
  for (const auto& [key, entry] : v.table()) {
    if (key.kind == VALUE_TABLE || hasTableKey(entry)) return true;
  }
  return false;
}

inline void require(bool ok, const char* what, const std::string& text) {
  if (ok) return;
  std::fprintf(stderr, "%s: %s\n", what, text.c_str());
  std::abort();
}

inline void checkWrittenText(const Value& v) {
  std::string text = valueToText(v);
  Value fromSave = parseSaveText("return " + text);
  require(fromSave.kind == v.kind, "the save parser rejected written text", text);
  if (treeDepth(v) <= PEER_DEPTH_LIMIT) {
    require(parsePeerText(text).kind == v.kind, "the peer parser rejected written text", text);
  }
  if (hasTableKey(fromSave)) return;
  std::string settled = valueToText(fromSave);
  require(valueToText(parseSaveText("return " + settled)) == settled, "written text did not come back", settled);
}

}  // namespace fuzzcheck
