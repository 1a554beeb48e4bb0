/*
 * Decoding walks the bytes once, takes the length from the lead byte and gathers six bits from
 * each byte after it; encoding splits a code point the same way. E2 82 AC gives 2, then 82, then
 * 20AC in hexadecimal.
 */
#include "runtime/lg/utf8.h"

namespace lg {
namespace {

// How many bytes a sequence starting with this lead byte has; 0 for a byte that cannot lead.
int sequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms of ASCII, and leads above F4 would pass the last
  // code point, 10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isContinuation(uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

void utf8Decode(std::string_view text, std::vector<uint32_t>& codePoints) {
  codePoints.clear();
  size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    uint8_t lead = uint8_t(text[i]);
    int length = sequenceLength(lead);
    if (length == 0 || i + size_t(length) > size) {
      i++;
      continue;
    }
    // The lead byte keeps 7, 5, 4 or 3 payload bits.
    uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    bool complete = true;
    for (int k = 1; k < length && complete; k++) {
      uint8_t byte = uint8_t(text[i + size_t(k)]);
      complete = isContinuation(byte);
      cp = (cp << 6) | (byte & 0x3Fu);
    }
    // Only the lead is dropped, so the bytes after it get their own chance: E2 82 41 still yields
    // the letter A.
    if (!complete) {
      i++;
      continue;
    }
    codePoints.push_back(cp);
    i += size_t(length);
  }
}

void utf8Append(std::string& text, uint32_t cp) {
  if (cp < 0x80) {
    text += char(cp);
  } else if (cp < 0x800) {
    text += char(0xC0 | (cp >> 6));
    text += char(0x80 | (cp & 0x3F));
  } else if (cp <= 0xFFFF) {
    text += char(0xE0 | (cp >> 12));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  } else {
    text += char(0xF0 | (cp >> 18));
    text += char(0x80 | ((cp >> 12) & 0x3F));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace lg
