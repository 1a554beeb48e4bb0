#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "runtime/value/table_text.h"
#include "runtime/value/text_bytes.h"
#include "runtime/value/token_number.h"

namespace {

// Files may nest deeper than messages; both limits keep the recursion, and so the
// stack, bounded whatever the text holds.
constexpr int32_t FILE_DEPTH_LIMIT = 64;
constexpr int32_t PEER_DEPTH_LIMIT = 16;

struct LetterEscape {
  char letter;
  char byte;
};

constexpr LetterEscape LETTER_ESCAPES[] = {
    {'a', 7}, {'b', 8}, {'f', 12}, {'n', 10}, {'r', 13}, {'t', 9}, {'v', 11},
};

bool atEnd(const ValueParser& p) { return p.pos >= p.text.size(); }

unsigned char peek(const ValueParser& p) { return static_cast<unsigned char>(p.text[p.pos]); }

bool isTokenByte(unsigned char c) {
  return isTextLetter(c) || isTextDigit(c) || c == '-' || c == '.' || c == '+';
}

bool isNameByte(unsigned char c) { return isTextLetter(c) || isTextDigit(c) || c == '_'; }

// White space, and in files also comments from "--" to the end of the line.
void skipFrom(ValueParser& p) {
  while (!atEnd(p)) {
    unsigned char c = peek(p);
    if (isTextSpace(c)) {
      p.pos++;
    } else if (!p.strict && c == '-' && p.pos + 1 < p.text.size() && p.text[p.pos + 1] == '-') {
      size_t lineEnd = p.text.find('\n', p.pos + 2);
      p.pos = lineEnd == std::string_view::npos ? p.text.size() : lineEnd;
    } else {
      return;
    }
  }
}

// The writer puts nothing between its tokens, so most skips have nothing to pass.
inline void skip(ValueParser& p) {
  if (!atEnd(p) && !isTextSpace(peek(p)) && peek(p) != '-') return;
  skipFrom(p);
}

char escapedByte(unsigned char c) {
  for (const LetterEscape& e : LETTER_ESCAPES) {
    if (e.letter == static_cast<char>(c)) return e.byte;
  }
  return static_cast<char>(c);
}

Value parseString(ValueParser& p) {
  char quote = p.text[p.pos];
  p.pos++;
  Value v;
  v.kind = VALUE_STRING;
  for (;;) {
    size_t runStart = p.pos;
    while (!atEnd(p) && p.text[p.pos] != quote && p.text[p.pos] != '\\') p.pos++;
    v.string.append(p.text.substr(runStart, p.pos - runStart));
    if (atEnd(p)) throwParseError("unfinished string");
    if (p.text[p.pos] == quote) {
      p.pos++;
      return v;
    }
    p.pos++;
    if (atEnd(p)) throwParseError("unfinished string");
    unsigned char c = peek(p);
    if (isTextDigit(c)) {
      int code = 0;
      for (int digits = 0; digits < 3 && !atEnd(p) && isTextDigit(peek(p)); digits++) {
        code = code * 10 + (peek(p) - '0');
        p.pos++;
      }
      v.string += static_cast<char>(code % 256);
    } else {
      v.string += escapedByte(c);
      p.pos++;
    }
  }
}

Value parseToken(ValueParser& p) {
  size_t start = p.pos;
  while (!atEnd(p) && isTokenByte(peek(p))) p.pos++;
  std::string_view token = p.text.substr(start, p.pos - start);
  if (token.empty()) throwParseError("bad value");
  Value v;
  if (isTextLetter(static_cast<unsigned char>(token[0]))) {
    if (token == "nil") return v;
    if (token == "true" || token == "false") {
      v.kind = VALUE_BOOLEAN;
      v.boolean = token == "true";
      return v;
    }
  }
  std::optional<double> number = tokenNumber(token);
  if (!number) throwParseError("bad number");
  v.kind = VALUE_NUMBER;
  v.number = *number;
  return v;
}

// "[key]=value". A nil or NaN key could not be stored or written back, so it is an error.
void parseBracketEntry(ValueParser& p, Value& table) {
  p.pos++;
  Value key = parseValue(p);
  skip(p);
  if (key.kind == VALUE_NIL || (key.kind == VALUE_NUMBER && std::isnan(key.number))) {
    throwParseError("bad key");
  }
  if (atEnd(p) || peek(p) != ']') throwParseError("bad key");
  p.pos++;
  if (!p.strict) skip(p);
  if (atEnd(p) || peek(p) != '=') throwParseError("bad key");
  p.pos++;
  table.set(std::move(key), parseValue(p));
}

// A value without a key takes the next list position, even when it is nil.
void parsePositionalEntry(ValueParser& p, Value& table, double& nextPosition) {
  table.set(numberValue(nextPosition), parseValue(p));
  nextPosition++;
}

// "name = value" in files; a name with no "=" after it is read again as a value, so
// that true, false and nil still work as list entries.
void parseNamedEntry(ValueParser& p, Value& table, double& nextPosition) {
  size_t start = p.pos;
  while (!atEnd(p) && isNameByte(peek(p))) p.pos++;
  Value name;
  name.kind = VALUE_STRING;
  name.string = p.text.substr(start, p.pos - start);
  skip(p);
  if (!atEnd(p) && peek(p) == '=') {
    p.pos++;
    table.set(std::move(name), parseValue(p));
    return;
  }
  p.pos = start;
  parsePositionalEntry(p, table, nextPosition);
}

bool isSeparator(const ValueParser& p, unsigned char c) { return c == ',' || (!p.strict && c == ';'); }

Value parseTable(ValueParser& p) {
  p.depth++;
  if (p.depth > (p.strict ? PEER_DEPTH_LIMIT : FILE_DEPTH_LIMIT)) throwParseError("too deep");
  Value table = Value::newTable();
  p.pos++;
  skip(p);
  if (atEnd(p)) throwParseError("unfinished table");
  double nextPosition = 1;
  for (;;) {
    unsigned char c = peek(p);
    if (c == '}') {
      p.depth--;
      p.pos++;
      return table;
    }
    if (c == '[') {
      parseBracketEntry(p, table);
    } else if (p.strict) {
      throwParseError("bad key");
    } else if (isTextLetter(c) || c == '_') {
      parseNamedEntry(p, table, nextPosition);
    } else {
      parsePositionalEntry(p, table, nextPosition);
    }
    skip(p);
    if (atEnd(p)) throwParseError("unfinished table");
    // One separator at most: a second one is read as the next entry and fails there.
    if (isSeparator(p, peek(p))) {
      p.pos++;
      skip(p);
      if (atEnd(p)) throwParseError("unfinished table");
    }
  }
}

}  // namespace

void throwParseError(const char* message) { throw std::runtime_error(message); }

Value parseValue(ValueParser& p) {
  skip(p);
  if (!atEnd(p)) {
    unsigned char c = peek(p);
    if (c == '"' || (!p.strict && c == '\'')) return parseString(p);
    if (c == '{') return parseTable(p);
  }
  return parseToken(p);
}

Value parseSaveText(std::string_view text) {
  ValueParser p{text, 0, 0, false};
  try {
    skip(p);
    if (text.substr(p.pos, 6) != "return") return Value();
    p.pos += 6;
    Value v = parseValue(p);
    skip(p);
    if (!atEnd(p) && peek(p) == ';') {
      p.pos++;
      skip(p);
    }
    // Trailing text means the file is not what the game wrote: no part of it is trusted.
    if (!atEnd(p)) return Value();
    return v;
  } catch (const std::runtime_error&) {
    return Value();
  }
}

Value parsePeerText(std::string_view text) {
  ValueParser p{text, 0, 0, true};
  try {
    return parseValue(p);
  } catch (const std::runtime_error&) {
    return Value();
  }
}
