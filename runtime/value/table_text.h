#pragma once
// Table text: the one serialised form of a Value, used by the save and profile files
// ("return " and a table) and by every co-op packet (a bare table). One writer, whose
// output depends only on the contents; one recursive parser with a relaxed mode for
// files (comments, single quotes, bare names, positional values, ";") and a strict mode
// for peer messages, which accepts only what the writer makes and nests less deeply.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/value/value.h"

// Appends the table text of the value: entries in key order, no optional syntax.
void writeValue(std::string& out, const Value& value);
// Appends the string in double quotes with backslash escapes.
void quoteString(std::string& out, std::string_view bytes);
std::string valueToText(const Value& value);

// A file's text: "return", one value, an optional ";". Nil for anything malformed,
// including trailing text.
Value parseSaveText(std::string_view text);
// A peer's packet: the first value of the text in the strict form; bytes after it are
// ignored. Nil for anything malformed.
Value parsePeerText(std::string_view text);

// The parser's state for one parse. The entry points above are the way in; the step
// below is declared for the tests, which check its error texts.
struct ValueParser {
  std::string_view text;
  size_t pos = 0;
  int32_t depth = 0;
  bool strict = false;
};

// Reads one value at the parser's position. Throws std::runtime_error with one of
// "unfinished string", "too deep", "unfinished table", "bad key", "bad value" or
// "bad number" on malformed text.
Value parseValue(ValueParser& parser);
[[noreturn]] void throwParseError(const char* message);
