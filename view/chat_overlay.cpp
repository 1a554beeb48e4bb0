#include "view/chat_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "coop/chat.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/fitted_text.h"
#include "view/letterbox.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr double BOX_X = 10;
constexpr double BOX_WIDTH = CHAT_RIGHT - BOX_X;
constexpr double BOX_RADIUS = 6;
constexpr double TEXT_X = 16;
constexpr double TEXT_WIDTH = 328;
constexpr double LOG_HEIGHT = 120;
constexpr double LOG_HEIGHT_WHILE_TYPING = 180;
// Seconds a line shows fully; it fades out during the next one.
constexpr double LINE_SHOWN = 9;
constexpr std::string_view SAY = "Say: ";
// The key hint stands this far above the input box.
constexpr double KEY_HINT_ABOVE = 15;

struct KeptLine {
  const ChatLine* line;
  float alpha;
  double height;
};

// Where the overlay's parts go this frame; the visible log lines are in `kept`.
struct ChatLayout {
  double inputTop;  // top of the input box, while typing
  double logBottom;
  double logHeight;  // of the kept lines, 0 when none
};

// Reused from frame to frame, so a steady frame does not allocate.
std::string shownText;
std::vector<KeptLine> kept;
ChatLayout laidOut{};

double inputBoxHeight(lg::Font& font) { return font.lineHeight() + 12; }

// The input box with its top at u and its key hint just above it.
void drawInputBox(lg::Font& font, double u) {
  double height = inputBoxHeight(font);
  lg::setColor(0, 0, 0, 0.7f);
  lg::roundedRectangle(FILL, BOX_X, u, BOX_WIDTH, height, BOX_RADIUS, BOX_RADIUS);
  lg::setColor(1, 0.75f, 0.9f, 1);
  lg::roundedRectangle(lg::LINE, BOX_X, u, BOX_WIDTH, height, BOX_RADIUS, BOX_RADIUS);

  shownText.assign(visibleChatInput());
  // On for the first half of every second.
  if (playClock - std::floor(playClock) < 0.5) shownText += '|';
  lg::setColor(1, 1, 1, 1);
  lg::print(SAY, TEXT_X, u + 6);
  lg::print(shownText, font.getWidth(SAY) + TEXT_X, u + 6);

  useUiFont(11);
  lg::setColor(1, 1, 1, 0.6f);
  lg::print("Enter to send  |  Esc to close", 14, u - KEY_HINT_ABOVE);
  useUiFont(14);
}

// The newest lines that fit the height, newest first, with their opacity and height.
double keepVisibleLines(lg::Font& font, double allowed) {
  kept.clear();
  double total = 0;
  for (auto it = chatLog.rbegin(); it != chatLog.rend(); ++it) {
    float alpha = chatTyping ? 1 : float(std::min(LINE_SHOWN + 1 - (playClock - it->time), 1.0));
    if (alpha <= 0) break;
    shownText.assign(it->name).append(": ").append(it->text);
    double height = wrappedHeight(font, shownText, TEXT_WIDTH);
    if (total + height > allowed) break;
    kept.push_back({&*it, alpha, height});
    total += height;
  }
  return total;
}

}  // namespace

void layOutChat() {
  lg::Font& font = *uiFont(14);
  double u = settings.hints ? virtualHeight - 24 : virtualHeight - 8;
  double inputTop = u;
  double allowed = LOG_HEIGHT;
  if (chatTyping) {
    inputTop = u - inputBoxHeight(font);
    u = inputTop - 18;
    allowed = LOG_HEIGHT_WHILE_TYPING;
  }
  laidOut = {inputTop, u, keepVisibleLines(font, allowed)};
}

double chatTop() {
  double top = virtualHeight;
  if (chatTyping) top = laidOut.inputTop - KEY_HINT_ABOVE;
  if (!kept.empty()) top = std::min(top, laidOut.logBottom - laidOut.logHeight - 12);
  return top;
}

std::string_view visibleChatInput() {
  lg::Font& font = *uiFont(14);
  return endThatFits(font, chatInput, TEXT_WIDTH - font.getWidth(SAY) - 8);
}

void drawChat() {
  useUiFont(14);
  lg::Font& font = *uiFont(14);
  const ChatLayout& at = laidOut;
  if (chatTyping) drawInputBox(font, at.inputTop);
  if (kept.empty()) return;
  double u = at.logBottom;
  double total = at.logHeight;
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
