/*
 * Checks how key codes become names, how held keys are looked up by name, and the key repeat
 * switch. isKeyDown has two sources, chosen by replayMode: the heldReplayKeys set or the live
 * keyboard.
 */
#include "runtime/window/keys.h"

#include <gtest/gtest.h>

TEST(KeyNames, TableAndPrintableRule) {
  struct Case {
    int32_t code;
    const char* name;
  };
  // Printable codes are named by their own character unless they have a word, as 0x20 does.
  // 0x40000046 comes right after f12 and has no name.
  const Case cases[] = {
      {0x20, "space"}, {0x21, "!"},      {0x7E, "~"},          {0x7F, "delete"},   {0x61, "a"},
      {0x30, "0"},     {0x0D, "return"}, {0x4000003A, "f1"},   {0x40000045, "f12"}, {0x400000E1, "lshift"},
      {0x40000046, "unknown"},           {0, "unknown"},       {0x80, "unknown"},  {-1, "unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(keyName(c.code), c.name) << std::hex << c.code;
}

TEST(KeyNames, MapHasEveryRowOnce) {
  // A code listed twice would collapse into one map entry and make the sizes differ.
  EXPECT_EQ(keyNameMap().size(), std::size(KEY_NAMES));
  for (const KeyNameRow& row : KEY_NAMES) EXPECT_EQ(keyNameMap().at(row.code), row.name);
}

TEST(HeldKeys, ReplayModeReadsTheScriptsKeys) {
  replayMode = true;
  EXPECT_FALSE(isKeyDown({}));
  EXPECT_FALSE(isKeyDown({"lshift", "rshift"}));
  heldReplayKeys.insert("rshift");
  // One held key out of the list is enough; an empty list is never down, and names are
  // case-sensitive.
  EXPECT_TRUE(isKeyDown({"lshift", "rshift"}));
  EXPECT_FALSE(isKeyDown({"RSHIFT"}));
  heldReplayKeys.erase("rshift");
  EXPECT_FALSE(isKeyDown({"lshift", "rshift"}));
}

TEST(HeldKeys, LiveKeyboardWithNothingPressed) {
  replayMode = false;
  EXPECT_FALSE(isKeyDown({"a", "left"}));
  EXPECT_FALSE(isKeyDown({"no-such-key"}));
}

TEST(KeyRepeat, StartsOffAndToggles) {
  EXPECT_FALSE(isKeyRepeatOn());
  setKeyRepeat(true);
  EXPECT_TRUE(isKeyRepeatOn());
  setKeyRepeat(false);
  EXPECT_FALSE(isKeyRepeatOn());
}
