#include "view/chat_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "coop/chat.h"
#include "coop/text_rules.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/utf8.h"
#include "view/letterbox.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr double BOX_X = 10;
constexpr double BOX_WIDTH = 340;
constexpr double BOX_RADIUS = 6;
constexpr double TEXT_X = 16;
constexpr double TEXT_WIDTH = 328;
constexpr double LOG_HEIGHT = 120;
constexpr double LOG_HEIGHT_WHILE_TYPING = 180;
// Seconds a line shows fully; it fades out during the next one.
constexpr double LINE_SHOWN = 9;
constexpr std::string_view SAY = "Say: ";

struct KeptLine {
  const ChatLine* line;
  float alpha;
  double height;
};

// Reused from frame to frame, so a steady frame does not allocate.
std::string shownText;
std::vector<KeptLine> kept;
std::vector<uint32_t> codePoints;
lg::WrappedLines wrapped;

// The height of the text wrapped at the text width, as getWrap would break it.
double wrappedHeight(lg::Font& font, std::string_view text) {
  lg::utf8Decode(text, codePoints);
  font.wrap(codePoints, TEXT_WIDTH, wrapped, nullptr);
  return font.lineHeight() * double(wrapped.size());
}

// The input box with its bottom edge at u; gives the bottom edge left for the log.
double drawInputBox(lg::Font& font, double u) {
  double lineHeight = font.lineHeight();
  u -= lineHeight + 12;
  lg::setColor(0, 0, 0, 0.7f);
  lg::roundedRectangle(FILL, BOX_X, u, BOX_WIDTH, lineHeight + 12, BOX_RADIUS, BOX_RADIUS);
  lg::setColor(1, 0.75f, 0.9f, 1);
  lg::roundedRectangle(lg::LINE, BOX_X, u, BOX_WIDTH, lineHeight + 12, BOX_RADIUS, BOX_RADIUS);

  shownText.assign(visibleChatInput());
  // On for the first half of every second.
  if (playClock - std::floor(playClock) < 0.5) shownText += '|';
  lg::setColor(1, 1, 1, 1);
  lg::print(SAY, TEXT_X, u + 6);
  lg::print(shownText, font.getWidth(SAY) + TEXT_X, u + 6);

  useUiFont(11);
  lg::setColor(1, 1, 1, 0.6f);
  lg::print("Enter to send  |  Esc to close", 14, u - 15);
  useUiFont(14);
  return u - 18;
}

// The newest lines that fit the height, newest first, with their opacity and height.
double keepVisibleLines(lg::Font& font, double allowed) {
  kept.clear();
  double total = 0;
  for (auto it = chatLog.rbegin(); it != chatLog.rend(); ++it) {
    float alpha = chatTyping ? 1 : float(std::min(LINE_SHOWN + 1 - (playClock - it->time), 1.0));
    if (alpha <= 0) break;
    shownText.assign(it->name).append(": ").append(it->text);
    double height = wrappedHeight(font, shownText);
    if (total + height > allowed) break;
    kept.push_back({&*it, alpha, height});
    total += height;
  }
  return total;
}

}  // namespace

std::string_view visibleChatInput() {
  lg::Font& font = *uiFont(14);
  std::string_view shown = chatInput;
  double room = TEXT_WIDTH - font.getWidth(SAY) - 8;
  while (!shown.empty() && font.getWidth(shown) > room) {
    // A line of bare continuation bytes has no second code point; it goes whole.
    int second = utf8ByteOffset(shown, 2);
    shown.remove_prefix(second > 1 ? size_t(second - 1) : shown.size());
  }
  return shown;
}

void drawChat() {
  useUiFont(14);
  lg::Font& font = *uiFont(14);
  double u = settings.hints ? virtualHeight - 24 : virtualHeight - 8;
  double allowed = LOG_HEIGHT;
  if (chatTyping) {
    u = drawInputBox(font, u);
    allowed = LOG_HEIGHT_WHILE_TYPING;
  }
  double total = keepVisibleLines(font, allowed);
  if (kept.empty()) return;
  // The box fades with its newest line.
  lg::setColor(0, 0, 0, chatTyping ? 0.55f : 0.35f * kept.front().alpha);
  lg::roundedRectangle(FILL, BOX_X, u - total - 12, BOX_WIDTH, total + 12, BOX_RADIUS, BOX_RADIUS);
  double y = u - 6;
  for (const KeptLine& k : kept) {
    y -= k.height;
    shownText.assign(k.line->name).append(": ").append(k.line->text);
    lg::setColor(1, 1, 1, k.alpha);
    lg::printWrapped(shownText, TEXT_X, y, TEXT_WIDTH, 0);
  }
}
