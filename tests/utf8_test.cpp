/*
 * Table-driven checks of the UTF-8 decoder and of the encoder that reverses it. The first test
 * feeds valid and malformed bytes and pins which of them are skipped and which still yield a code
 * point. The second encodes code points on both sides of each length boundary, such as 0x7FF and
 * 0x800, and decodes them back.
 */
#include "runtime/lg/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> codePoints;
};

TEST(Utf8, DecodesAndDropsInvalidBytes) {
  const DecodeCase cases[] = {
      {"empty", "", {}},
      {"ascii", "Hi!\n", {'H', 'i', '!', '\n'}},
      {"stray continuation dropped", "\x41\xC3\xA9\x80\x42", {0x41, 0xE9, 0x42}},
      {"truncated at the end", "a\xE2\x82", {'a'}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x8D\x84", {0x1F344}},
      {"lead followed by a non-continuation is skipped alone", "\xC3" "A", {'A'}},
      {"lead broken mid-sequence resumes at the next byte", "\xE2\x82" "A\xC3\xA9", {'A', 0xE9}},
      {"overlong two-byte leads", "\xC0\xAF\xC1\x81", {}},
      {"bytes past F4", "\xF5\x80\x80\x80\xFF", {}},
      {"overlong three-byte form kept", "\xE0\x80\xAF", {0x2F}},
      {"surrogate kept", "\xED\xA0\x80", {0xD800}},
  };
  // Starts with leftovers and is reused by every case, so even the empty input passes only if the
  // decoder replaces the old contents instead of appending.
  std::vector<uint32_t> out{99, 99};
  for (const DecodeCase& c : cases) {
    lg::utf8Decode(c.bytes, out);
    EXPECT_EQ(out, c.codePoints) << c.name;
  }
}

TEST(Utf8, EncodingRoundTripsEveryLength) {
  const uint32_t codePoints[] = {0x41, 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x20AC, 0xFFFF, 0x10000, 0x1F344, 0x10FFFF};
  const size_t lengths[] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (size_t i = 0; i < std::size(codePoints); i++) {
    std::string text;
    lg::utf8Append(text, codePoints[i]);
    EXPECT_EQ(text.size(), lengths[i]) << std::hex << codePoints[i];
    std::vector<uint32_t> back;
    lg::utf8Decode(text, back);
    EXPECT_EQ(back, std::vector<uint32_t>{codePoints[i]});
  }
}

}  // namespace
