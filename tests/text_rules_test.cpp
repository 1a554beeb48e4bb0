/*
 * Pins the coop text rules with tables of inputs and expected results: counting and locating UTF-8
 * code points, reducing a Value to a chat line or player name, and choosing the local player's
 * name. The last test works through shared settings and environment variables, so its steps depend
 * on their order.
 */
#include "coop/text_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "world/state.h"

TEST(TextRules, Utf8LengthCountsCodePointsAndRefusesBadSequences) {
  struct Case {
    std::string text;
    int length;
  };
  const Case cases[] = {
      {"", 0},
      {"\xC3\xA9", 1},
      {"\xC3", -1},
      {"\xE0\x80\x80", -1},          // overlong
      {"\xED\xA0\x80", -1},          // a surrogate
      {"\xF0\x9F\x98\x80!", 2},      // a four-byte code point and a letter
      {"\xF4\x90\x80\x80", -1},      // past 0x10FFFF
      {"\xC0\xAF", -1},              // a lead byte that is never valid
      {"a\x80", -1},                 // a stray continuation byte
      {"h\xC3\xA9llo", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
}

// Positions and byte offsets both count from 1, and 0 means no such position. In "h\xC3\xA9llo"
// code point 3 starts at byte 4, since the second takes two bytes. One past the end is accepted; a
// negative n counts from the end and stops at the first code point.
TEST(TextRules, Utf8ByteOffsets) {
  struct Case {
    std::string text;
    int n;
    int offset;
  };
  const Case cases[] = {
      {"h\xC3\xA9llo", 2, 2}, {"h\xC3\xA9llo", 3, 4}, {"abc", 4, 4},  {"abc", 5, 0},      {"abc", -1, 3},
      {"", 0, 0},             {"", 1, 1},             {"", -1, 0},    {"a", -1, 1},       {"a\xC3\xA9", -1, 2},
      {"abc", 0, 0},          {"\xC3\xA9", -5, 1},    {"abc", 1, 1},  {"a\xC3\xA9", 3, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ByteOffset(c.text, c.n), c.offset) << c.text << " n " << c.n;
}

TEST(TextRules, ChatTextIsBlankedCutAndTrimmed) {
  struct Case {
    Value value;
    std::string text;
  };
  const Case cases[] = {
      {textValue("  hello\tworld  "), "hello world"},
      {numberValue(5), ""},
      {NIL_VALUE, ""},
      {textValue(std::string(150, 'x')), std::string(100, 'x')},
      {textValue("a\xFF" "b"), "ab"},
      {textValue("\x01\x7F" "hi\r\n"), "hi"},
      {textValue("   "), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(chatTextFrom(c.value), c.text) << c.value.string;

  // The limit of 100 counts code points, not bytes: 120 two-byte letters are cut to 100, which is
  // 200 bytes.
  std::string accents;
  for (int i = 0; i < 120; i++) accents += "\xC3\xA9";
  std::string cut = chatTextFrom(textValue(accents));
  EXPECT_EQ(utf8Length(cut), 100);
  EXPECT_EQ(cut.size(), 200u);
}

TEST(TextRules, PlayerNamesKeepOnlyTheAllowedBytes) {
  struct Case {
    Value value;
    std::string name;
  };
  // Disallowed bytes go before the cut to 16, so the first name loses only its final b to the
  // limit.
  const Case cases[] = {
      {textValue("O'Neil! J. M\xC3\xA9ndez_2-b"), "ONeil J Mndez_2-"},
      {textValue(""), "Gloomcap"},
      {NIL_VALUE, "Gloomcap"},
      {numberValue(12), "Gloomcap"},
      {textValue("abcdefghijklmnopqrst"), "abcdefghijklmnop"},
      {textValue("  two  spaces "), "  two  spaces "},
      {textValue("!!!"), "Gloomcap"},
  };
  for (const Case& c : cases) EXPECT_EQ(playerNameFrom(c.value), c.name) << c.value.string;
}

TEST(TextRules, TheLocalNameComesFromTheSettingThenUserThenUsername) {
  settings.name = "Ada!";
  setenv("USER", "bob", 1);
  EXPECT_EQ(localPlayerName(), "Ada");
  settings.name.clear();
  EXPECT_EQ(localPlayerName(), "bob");
  // An empty USER still counts as set: it yields the default name and hides USERNAME until it is
  // unset.
  setenv("USER", "", 1);
  setenv("USERNAME", "carol", 1);
  EXPECT_EQ(localPlayerName(), "Gloomcap");
  unsetenv("USER");
  EXPECT_EQ(localPlayerName(), "carol");
  unsetenv("USERNAME");
  EXPECT_EQ(localPlayerName(), "Gloomcap");
}
