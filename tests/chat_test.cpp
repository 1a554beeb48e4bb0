/*
 * Drives the chat line, the chat log and the address field through the key and text handlers the
 * game itself uses, then reads the globals they change. The fixture puts a guest into play and
 * opens the line with a key press. From there text reaches chatInput as typed text or as a paste
 * from the fake clipboard, and a finished line is looked for among the messages sent to the host.
 * Text counts only once playClock has moved on from the moment the line opened, so the tests set
 * the clock by hand.
 */
#include "coop/chat.h"

#include <gtest/gtest.h>

#include <string>

#include "app/input.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/value/table_text.h"
#include "runtime/window/keys.h"
#include "tests/fake_clipboard.h"
#include "tests/sent_messages.h"
#include "world/state.h"

namespace {

const std::string E_ACUTE = "\xC3\xA9";
const std::string SMILE = "\xF0\x9F\x98\x80";  // four bytes

// A copy in co-op play with the chat line open since playClock 5, now a frame later.
class ChatLineTest : public ::testing::Test {
 protected:
  // The clock moves on after the key press because text arriving at the very time the line opened
  // is dropped. Left at 5, every handleTextInput in these tests would add nothing.
  void SetUp() override {
    replayMode = true;
    gameState = "play";
    coopRole = "guest";
    playClock = 5;
    handleKeyPressed("t");
    playClock = 5.02;
  }

  // Control is held for this one key press only. Left in heldReplayKeys, it would turn a later
  // plain "v" into a paste.
  static void paste(const std::string& text) {
    fakeClipboard() = text;
    heldReplayKeys.insert("lctrl");
    handleKeyPressed("v");
    heldReplayKeys.clear();
  }
};

}  // namespace

TEST_F(ChatLineTest, TOpensTheLineWithKeyRepeatAndItsOwnFrameTypesNothing) {
  EXPECT_TRUE(chatTyping);
  EXPECT_EQ(chatOpenedAt, 5);
  EXPECT_TRUE(isKeyRepeatOn());
  // A press of T also arrives as text in the same frame. With playClock still equal to
  // chatOpenedAt that letter is dropped, or each chat line would begin with "t".
  playClock = 5;
  handleTextInput("t");
  EXPECT_EQ(chatInput, "");
  playClock = 5.02;
  handleTextInput("hi");
  EXPECT_EQ(chatInput, "hi");
  handleKeyPressed("escape");
  EXPECT_FALSE(chatTyping);
  EXPECT_EQ(chatInput, "");
  EXPECT_FALSE(isKeyRepeatOn());
  EXPECT_TRUE(messagesSentToHost().empty());
}

TEST_F(ChatLineTest, AloneTDoesNotOpenTheLine) {
  // Closes the line SetUp opened, so that the second T is judged with no co-op role set.
  handleKeyPressed("escape");
  coopRole.clear();
  handleKeyPressed("t");
  EXPECT_FALSE(chatTyping);
}

TEST_F(ChatLineTest, AKeyOutsidePlayClosesTheLineAndIsHandledAsUsual) {
  chatInput = "half";
  gameState = "paused";
  // The one key press does two things: it closes the chat line and still moves the menu from row 1
  // to row 2.
  menuIndex = 1;
  handleKeyPressed("down");
  EXPECT_FALSE(chatTyping);
  EXPECT_EQ(chatInput, "");
  EXPECT_EQ(menuIndex, 2);
}

TEST_F(ChatLineTest, TypedAndPastedTextFollowTheChatRules) {
  struct Case {
    std::string before;
    std::string added;
    std::string after;
  };
  const std::string hundred(100, 'x');
  const std::string ninetyFive(95, 'x');
  // The limit counts code points, not bytes: 99 letters and one four-byte character are 100 code
  // points in 103 bytes, and the second such character is cut. From 95 letters, the first five of
  // ten digits fit. The first literal is split after \x7F because a following "c" would be read as
  // part of the hex escape.
  const Case cases[] = {
      {"", "a\tb\x7F" "c\n", "a b c "},          // control bytes become spaces
      {"", "h" + E_ACUTE, "h" + E_ACUTE},
      {hundred, "y", hundred},                    // full: typing changes nothing
      {ninetyFive, "0123456789", ninetyFive + "01234"},
      {"ok", "bad\xFF", "ok"},                    // invalid UTF-8 is refused whole
      {"ok", "\xC3", "ok"},                       // half a character too
      {"", std::string(99, 'x') + SMILE + SMILE, std::string(99, 'x') + SMILE},
  };
  // Each row runs twice from the same start, typed and pasted, as both ways in must give the same
  // text.
  for (const Case& c : cases) {
    chatInput = c.before;
    handleTextInput(c.added);
    EXPECT_EQ(chatInput, c.after) << c.added;
    chatInput = c.before;
    paste(c.added);
    EXPECT_EQ(chatInput, c.after) << "pasted " << c.added;
  }
  // "v" alone is typed text, not a paste.
  chatInput = "";
  fakeClipboard() = "clip";
  handleKeyPressed("v");
  EXPECT_EQ(chatInput, "");
}

TEST_F(ChatLineTest, BackspaceTakesOffOneWholeCodePoint) {
  struct Case {
    std::string before;
    std::string after;
  };
  // The longest row holds six bytes and loses the last four together, leaving the two-byte
  // character whole.
  const Case cases[] = {
      {"a" + E_ACUTE, "a"}, {"", ""}, {"ab", "a"}, {SMILE, ""}, {E_ACUTE + SMILE, E_ACUTE}, {"x", ""},
  };
  for (const Case& c : cases) {
    chatInput = c.before;
    handleKeyPressed("backspace");
    EXPECT_EQ(chatInput, c.after) << c.before;
    EXPECT_TRUE(chatTyping);
  }
}

TEST_F(ChatLineTest, AGuestSendsItsCleanLineToTheHostAndShowsNothingYet) {
  handleTextInput("  hello  ");
  handleKeyPressed("return");
  EXPECT_FALSE(chatTyping);
  EXPECT_EQ(chatInput, "");
  EXPECT_TRUE(chatLog.empty());
  ASSERT_EQ(messagesSentToHost().size(), 1u);
  // The surrounding spaces are gone, and the line travels as a table in text form, sent reliably.
  EXPECT_EQ(messagesSentToHost()[0].text, "{[\"s\"]=\"hello\",[\"t\"]=\"chat\"}");
  EXPECT_FALSE(messagesSentToHost()[0].unreliable);

  // Only white space: the line closes and nothing goes out.
  handleKeyPressed("t");
  // The line was reopened at 5.02. Without this step the white space would be dropped as text of
  // the opening frame, and the check would pass without testing it.
  playClock = 6;
  handleTextInput(" \t ");
  handleKeyPressed("kpenter");
  EXPECT_FALSE(chatTyping);
  EXPECT_EQ(messagesSentToHost().size(), 1u);
}

TEST_F(ChatLineTest, PastingAMegabyteOfJunkIsRefusedAndOfTextCutToAHundred) {
  std::string junk(1 << 20, '\0');
  // The bytes come from a fixed formula, so every run pastes the same junk. It is not valid UTF-8,
  // and chat refuses such text whole.
  for (size_t i = 0; i < junk.size(); i++) junk[i] = char(i * 2654435761u >> 13);
  paste(junk);
  EXPECT_EQ(chatInput, "");
  paste(std::string(1 << 20, 'z'));
  EXPECT_EQ(chatInput, std::string(100, 'z'));
}

TEST(ChatLog, TenThousandLinesKeepTheNewestFifty) {
  for (int i = 1; i <= 10000; i++) {
    playClock = i;
    addChatLine(textValue("Ann!"), 3, "line " + std::to_string(i));
    ASSERT_LE(chatLog.size(), 50u);
    // The storage stays where one more line than the log holds put it.
    ASSERT_LE(chatLog.capacity(), 64u);
  }
  ASSERT_EQ(chatLog.size(), 50u);
  EXPECT_EQ(chatLog.front().text, "line 9951");
  EXPECT_EQ(chatLog.back().text, "line 10000");
  EXPECT_EQ(chatLog.back().name, "Ann");
  EXPECT_EQ(chatLog.back().colour, 3);
  EXPECT_EQ(chatLog.back().time, 10000);
}

TEST(AddressField, KeysAndPastedText) {
  replayMode = true;
  gameState = "coopfind";
  typingAddress = true;
  struct Case {
    std::string before;
    std::string key;
    std::string clipboard;
    std::string after;
  };
  const Case cases[] = {
      {"", "v", "10.0.0.7:22122/x!", "10.0.0.7:22122x"},
      {"10.0.0.", "v", "1" + E_ACUTE + " :22122", "10.0.0.1:22122"},
      {std::string(58, '1'), "v", "abcdef", std::string(58, '1') + "ab"},
      {"10.0.0.7", "backspace", "", "10.0.0."},
      {"", "backspace", "", ""},
      {"host", "left", "", "host"},
  };
  // The right GUI key is held for all rows: it makes "v" a paste, and backspace must still work
  // under it. Characters an address cannot hold are dropped one by one, and the rest is cut at 60:
  // 58 digits take only "ab" of "abcdef".
  for (const Case& c : cases) {
    addressInput = c.before;
    fakeClipboard() = c.clipboard;
    heldReplayKeys = {"rgui"};
    handleKeyPressed(c.key);
    EXPECT_EQ(addressInput, c.after) << c.before << " " << c.key;
    EXPECT_TRUE(typingAddress);
  }
  heldReplayKeys.clear();

  std::string junk(1 << 20, '\0');
  for (size_t i = 0; i < junk.size(); i++) junk[i] = char(i * 2654435761u >> 11);
  addressInput.clear();
  fakeClipboard() = junk;
  heldReplayKeys = {"lctrl"};
  handleKeyPressed("v");
  EXPECT_EQ(addressInput.size(), 60u);
  // Filtering the field again changes nothing, so each character kept is an allowed one. Unlike
  // chat, the field picks the usable characters out of junk instead of refusing it.
  EXPECT_EQ(filterTypedText(addressInput, ADDRESS_EXTRAS), addressInput);

  // Escape closes the field and keeps the text; return with nothing typed joins nothing.
  handleKeyPressed("escape");
  EXPECT_FALSE(typingAddress);
  EXPECT_EQ(addressInput.size(), 60u);
  typingAddress = true;
  addressInput.clear();
  handleKeyPressed("return");
  EXPECT_FALSE(typingAddress);
  EXPECT_FALSE(joiningCoop);
  EXPECT_EQ(coopStatus, "");
}
