// The chat overlay under a real 800 by 600 window (one virtual unit per pixel), drawn
// alone on the clear colour.
#include "view/chat_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "coop/chat.h"
#include "coop/text_rules.h"
#include "tests/ui_window.h"
#include "view/letterbox.h"
#include "world/state.h"

namespace {

// Where the log box shows and no text reaches: right of the text column, inside the box.
constexpr int BOX_EDGE_X = 347;
constexpr int LINE_X0 = 16;
constexpr int LINE_X1 = 344;

class ChatOverlay : public UiWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openUiWindow(800, 600));
    settings.hints = true;
    lineHeight = int(uiFont(14)->lineHeight());
  }

  static lg::Screenshot chat() {
    lg::resetTransform();
    lg::clear(0.1f, 0.22f, 0.14f, 1);
    layOutChat();
    drawChat();
    lg::endFrame();
    return lg::captureScreen();
  }

  static void line(const std::string& name, const std::string& text, double time) {
    chatLog.push_back({name, 0, text, time});
  }

  // The bottom edge of the log: above the hint line, and above the input box while typing.
  int logBottom() const { return chatTyping ? 600 - 24 - (lineHeight + 12) - 18 : 600 - 24; }

  int lineHeight = 0;
};

// Red of the clear colour under black of this opacity, as the blend makes it.
int redUnder(double alpha) { return int(0.1 * 255 * (1 - alpha) + 0.5); }

}  // namespace

TEST_F(ChatOverlay, NothingIsDrawnWithAnEmptyLogAndNoTyping) {
  lg::resetTransform();
  layOutChat();
  drawChat();
  EXPECT_TRUE(lg::pendingVertices().empty());
  // Nor with only lines older than ten seconds.
  line("Ann", "hello", 0);
  playClock = 10;
  layOutChat();
  drawChat();
  EXPECT_TRUE(lg::pendingVertices().empty());
}

TEST_F(ChatOverlay, TheCaretBlinksOnInTheFirstHalfOfEachSecond) {
  chatTyping = true;
  chatInput = "hi";
  int caretX = int(uiFont(14)->getWidth("Say: hi")) + 16;
  int top = 600 - 24 - (lineHeight + 12) + 6;
  playClock = 12.3;
  lg::Screenshot on = chat();
  playClock = 12.7;
  lg::Screenshot off = chat();
  EXPECT_TRUE(differsIn(on, off, caretX, top, caretX + 6, top + lineHeight));
  EXPECT_FALSE(differsIn(on, off, 0, 0, caretX, 600));
  EXPECT_TRUE(uniformIn(off, caretX + 1, top + 2, caretX + 8, top + lineHeight - 2));
}

TEST_F(ChatOverlay, ALineTallerThanTheLogHidesItselfAndEveryOlderLine) {
  // Too tall for the 120 of the log, and too tall for a line above it in the 180 of typing.
  std::string tall;
  auto tallHeight = [&] { return int(uiFont(14)->getWrap("Bo: " + tall, 328).size()) * lineHeight; };
  while (tallHeight() <= 180 - lineHeight) tall += "word ";
  ASSERT_LE(tallHeight(), 180);
  line("Ann", "short and older", 0);
  line("Bo", tall, 1);
  playClock = 2;
  lg::resetTransform();
  layOutChat();
  drawChat();
  EXPECT_TRUE(lg::pendingVertices().empty());
  lg::flush();

  // While typing up to 180 units show: the tall line, but not the older one on top of it.
  chatTyping = true;
  lg::Screenshot typing = chat();
  int bottom = logBottom();
  EXPECT_NEAR(pixelAt(typing, BOX_EDGE_X, bottom - 6)[0], redUnder(0.55), 1);
  EXPECT_NEAR(pixelAt(typing, BOX_EDGE_X, bottom - tallHeight() - 8)[0], redUnder(0.55), 1);
  EXPECT_NEAR(pixelAt(typing, BOX_EDGE_X, bottom - tallHeight() - 14)[0], redUnder(0), 1);
}

TEST_F(ChatOverlay, TheBoxFadesWithTheNewestLine) {
  struct Case {
    double newestAge;
    double boxAlpha;
  };
  const Case cases[] = {{0, 0.35}, {8.9, 0.35}, {9.5, 0.175}, {9.75, 0.0875}};
  for (const Case& c : cases) {
    chatLog.clear();
    line("Ann", "older", 0);
    line("Bo", "newest", 0.1);
    playClock = 0.1 + c.newestAge;
    lg::Screenshot shot = chat();
    EXPECT_NEAR(pixelAt(shot, BOX_EDGE_X, logBottom() - 6)[0], redUnder(c.boxAlpha), 1) << c.newestAge;
  }
  // Typing shows every line at full strength in a darker box.
  playClock = 100;
  chatTyping = true;
  lg::Screenshot typing = chat();
  EXPECT_NEAR(pixelAt(typing, BOX_EDGE_X, logBottom() - 6)[0], redUnder(0.55), 1);
  EXPECT_FALSE(uniformIn(typing, LINE_X0, logBottom() - 2 * lineHeight - 6, LINE_X1, logBottom() - lineHeight - 6));
  // Closing the line brings the ten-second rule back at once.
  chatTyping = false;
  lg::resetTransform();
  layOutChat();
  drawChat();
  EXPECT_TRUE(lg::pendingVertices().empty());
}

TEST_F(ChatOverlay, ALongTypedLineScrollsByWholeCodePoints) {
  double room = 328 - uiFont(14)->getWidth("Say: ") - 8;
  for (const std::string& unit : {std::string("w"), std::string("\xC3\xA9"), std::string("\xE2\x82\xAC"),
                                   std::string("\xF0\x9F\x98\x80"), std::string("a\xD0\x96\xE2\x82\xAC")}) {
    chatInput.clear();
    while (utf8Length(chatInput + unit) <= CHAT_TEXT_LIMIT) chatInput += unit;
    std::string_view shown = visibleChatInput();
    EXPECT_TRUE(chatInput.ends_with(shown)) << unit;
    EXPECT_NE(utf8Length(std::string(shown)), -1) << unit;
    EXPECT_LE(uiFont(14)->getWidth(shown), room) << unit;
    if (shown.size() < chatInput.size()) {
      // One code point more would not fit.
      std::string_view before = std::string_view(chatInput).substr(0, chatInput.size() - shown.size());
      size_t last = size_t(utf8ByteOffset(before, -1) - 1);
      EXPECT_GT(uiFont(14)->getWidth(chatInput.substr(last)), room) << unit;
    }
  }
  chatInput = "short";
  EXPECT_EQ(visibleChatInput(), "short");
}
