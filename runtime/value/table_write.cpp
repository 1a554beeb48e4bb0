#include <cstdio>

#include "runtime/value/table_text.h"
#include "runtime/value/text_bytes.h"

namespace {

bool needsEscape(unsigned char c) { return c < 32 || c == 127 || c == '"' || c == '\\'; }

}  // namespace

void quoteString(std::string& out, std::string_view bytes) {
  out += '"';
  size_t i = 0;
  while (i < bytes.size()) {
    size_t runStart = i;
    while (i < bytes.size() && !needsEscape(static_cast<unsigned char>(bytes[i]))) i++;
    out.append(bytes.substr(runStart, i - runStart));
    if (i == bytes.size()) break;
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\' || c == '\n') {
      // A line feed stays a real line feed, so long texts keep their lines.
      out += '\\';
      out += static_cast<char>(c);
    } else {
      // A digit after the code would be read as part of it, so pad the code to three.
      bool digitFollows = i + 1 < bytes.size() && isTextDigit(static_cast<unsigned char>(bytes[i + 1]));
      char code[8];
      int n = std::snprintf(code, sizeof code, digitFollows ? "\\%03d" : "\\%d", c);
      out.append(code, static_cast<size_t>(n));
    }
    i++;
  }
  out += '"';
}

void writeValue(std::string& out, const Value& value) {
  switch (value.kind) {
    case VALUE_BOOLEAN:
      out += value.boolean ? "true" : "false";
      break;
    case VALUE_NUMBER:
      out += numberToText(value.number);
      break;
    case VALUE_STRING:
      quoteString(out, value.string);
      break;
    case VALUE_TABLE: {
      out += '{';
      bool first = true;
      // Keys go through the same writer: strings quoted, numbers in "%.14g", booleans
      // as words, and a table key (which the game never makes) as its table text, which
      // both parsers accept back.
      for (const auto& [key, entry] : value.table()) {
        if (!first) out += ',';
        first = false;
        out += '[';
        writeValue(out, key);
        out += "]=";
        writeValue(out, entry);
      }
      out += '}';
      break;
    }
    default:
      out += "nil";
      break;
  }
}

std::string valueToText(const Value& value) {
  std::string out;
  writeValue(out, value);
  return out;
}
