/*
 * Cleans text from peers and from this computer's settings or login before it is shown or sent.
 * Chat and status texts share cleanTextFrom and differ in their limit and fallback; they keep
 * valid UTF-8 and are cut by code points. Names are filtered to a few ASCII bytes instead, so
 * cutting them by bytes cannot split a character.
 */
#include "coop/text_rules.h"

#include <cstdlib>

#include "world/state.h"

namespace {

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

bool isTrimmed(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// Control bytes blanked, text that is not valid UTF-8 kept to its ASCII bytes, cut to the
// first limit code points and trimmed; "" for anything but a string value.
std::string cleanTextFrom(const Value& value, int limit) {
  if (value.kind != VALUE_STRING) return "";
  std::string s = blankControlChars(value.string);
  // One bad byte costs the text all its non-ASCII characters, valid ones included.
  if (utf8Length(s) == -1) {
    std::string ascii;
    for (char c : s) {
      if (static_cast<unsigned char>(c) < 0x80) ascii += c;
    }
    s = ascii;
  }
  // Trimming comes last, so a space left at the end by the cut goes too. Leading spaces have
  // already counted toward the limit.
  return trimmedText(utf8Prefix(s, limit));
}

}  // namespace

int utf8Length(const std::string& text) {
  int count = 0;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t extra;
    uint32_t value;
    if (lead < 0x80) {
      extra = 0;
      value = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      value = lead & 0x07;
    } else {
      return -1;
    }
    // i is inside the text, so the subtraction cannot wrap. A character cut off at the end fails
    // here, before its missing bytes are read.
    if (extra > text.size() - i - 1) return -1;
    for (size_t k = 1; k <= extra; k++) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(c)) return -1;
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
      value = (value << 6) | (c & 0x3F);
    }
    // Refuses a value that a shorter form could hold. Two-byte forms need no check, since leads
    // 0xC0 and 0xC1 are already refused.
    if ((extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000)) return -1;
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
    i += extra + 1;
    count++;
  }
  return count;
}

int utf8ByteOffset(std::string_view text, int n) {
  if (n == 0) return 0;
  // Holds for empty text too, where 1 is the length + 1.
  if (n == 1) return 1;
  int length = int(text.size());
  if (n < 0) {
    if (length <= 1) return length;
    int i = length;  // 1-based position of the last byte
    while (i > 1 && isContinuation(static_cast<unsigned char>(text[size_t(i - 1)]))) i--;
    return i;
  }
  int seen = 0;
  for (int i = 1; i <= length; i++) {
    if (isContinuation(static_cast<unsigned char>(text[size_t(i - 1)]))) continue;
    if (++seen == n) return i;
  }
  // For a two-byte character followed by "!", n = 2 gives 3, n = 3 gives 4 (just past the end) and
  // n = 4 gives 0.
  return seen == n - 1 ? length + 1 : 0;
}

std::string blankControlChars(const std::string& text) {
  std::string blanked = text;
  for (char& c : blanked) {
    // Where char is signed, bytes from 0x80 up would compare below 32 and be blanked without this
    // cast.
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) c = ' ';
  }
  return blanked;
}

std::string utf8Prefix(const std::string& text, int n) {
  // The start of code point n + 1 is where the prefix ends. A result of 0 means the text has fewer
  // than n, so it is kept whole.
  int end = utf8ByteOffset(text, n + 1);
  return end > 0 ? text.substr(0, size_t(end - 1)) : text;
}

std::string filterTypedText(const std::string& text, const std::string& extras) {
  std::string kept;
  for (char c : text) {
    bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letterOrDigit || extras.find(c) != std::string::npos) kept += c;
  }
  return kept;
}

std::string trimmedText(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && isTrimmed(text[first])) first++;
  // Stops at first, so text of nothing but white space gives an empty string.
  size_t last = text.size();
  while (last > first && isTrimmed(text[last - 1])) last--;
  return text.substr(first, last - first);
}

std::string chatTextFrom(const Value& value) { return cleanTextFrom(value, CHAT_TEXT_LIMIT); }

std::string statusTextFrom(const Value& value, const std::string& fallback) {
  std::string text = cleanTextFrom(value, STATUS_TEXT_LIMIT);
  return text.empty() ? fallback : text;
}

std::string playerNameFrom(const Value& value) {
  std::string name;
  // Filtering before the cut keeps dropped bytes from using up the limit.
  if (value.kind == VALUE_STRING) name = filterTypedText(value.string, NAME_EXTRAS).substr(0, PLAYER_NAME_LIMIT);
  return name.empty() ? DEFAULT_PLAYER_NAME : name;
}

std::string localPlayerName() {
  // A set name that filters down to nothing gives the default name, not the login name.
  if (!settings.name.empty()) return playerNameFrom(textValue(settings.name));
  // USER wins whenever it is set, even when empty.
  for (const char* variable : {"USER", "USERNAME"}) {
    if (const char* login = std::getenv(variable)) return playerNameFrom(textValue(login));
  }
  return playerNameFrom(NIL_VALUE);
}
