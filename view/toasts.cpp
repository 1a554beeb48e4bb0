#include "view/toasts.h"

#include <algorithm>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/value/value.h"
#include "view/frame_layout.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_screens.h"
#include "view/plate.h"
#include "view/result_screens.h"
#include "world/achievements.h"
#include "world/sleep.h"
#include "world/state.h"

using lg::FILL;
using lg::LINE;

namespace {

constexpr double TOAST_TOP = 90;
constexpr double TOAST_PITCH = 54;
constexpr double TOAST_SLIDE = 16;
constexpr double TOAST_WIDTH = 340;
constexpr double TOAST_HEIGHT = 46;
// Between a card and the text above it.
constexpr double TOAST_CLEARANCE = 8;

constexpr double SLEEP_FADE_TIME = 1.2;
constexpr double SLEEP_BLACK_UNTIL = 2;

constexpr double PANEL_TOP = 20;
// The list's panel is opaque, in the colour 72 % black gives over the backdrop's green: the
// floating drinks behind it would break up the rows' texts where they pass under them.
constexpr lg::Colour ACHIEVEMENTS_PANEL{0.028f, 0.062f, 0.039f, 1};

// Where the cards may stand, top to bottom, in the virtual screen, under the text above
// them.
struct ToastBand {
  double top;
  double bottom;
  double textAbove;  // the bottom of the text over the band, 0 when there is none
};

// Under the notices along the top while they show over the world; the brew result's veil
// hides them, so there they take no room. On the brew result, under its blue-flower news
// and above the line under the mug.
ToastBand toastBand(double topNoticesBottom) {
  ToastBand band{TOAST_TOP, virtualHeight, 0};
  if (gameState == "play") band.textAbove = topNoticesBottom;
  if (gameState == "result") {
    if (lastBrewBlueFlower) band.textAbove = letterboxOffsetY + blueFlowerNewsBottom();
    band.bottom = letterboxOffsetY + BREW_RESULT_NOTE_TOP;
  }
  band.top = std::max(band.top, band.textAbove + TOAST_CLEARANCE);
  return band;
}

void drawToast(const AchievementToast& toast, const ToastCard& card) {
  double x = card.x;
  double y = card.y;
  double k = card.k;
  lg::setColor(0.1f, 0.08f, 0.02f, float(0.88 * k));
  lg::roundedRectangle(FILL, x, y, TOAST_WIDTH, TOAST_HEIGHT, 10, 10);
  lg::setColor(1, 0.85f, 0.3f, float(k));
  lg::setLineWidth(2);
  lg::roundedRectangle(LINE, x, y, TOAST_WIDTH, TOAST_HEIGHT, 10, 10);
  lg::circle(FILL, x + 26, y + 23, 11);
  useUiFont(11);
  lg::print("ACHIEVEMENT UNLOCKED", x + 48, y + 6);
  useUiFont(14);
  lg::setColor(1, 1, 1, float(k));
  lg::print(toast.name, x + 48, y + 21);
}

void drawAchievementRow(const Achievement& row, double y) {
  bool unlocked = isAchievementUnlocked(row.id);
  if (unlocked)
    lg::setColor(1, 0.85f, 0.25f, 1);
  else
    lg::setColor(0.4f, 0.4f, 0.45f, 0.7f);
  lg::circle(FILL, 72, y + 13, 9);
  useUiFont(14);
  lg::setColor(1, 1, 1, unlocked ? 1 : 0.55f);
  lg::print(row.name, 92, y);
  useUiFont(11);
  lg::setColor(1, 1, 1, unlocked ? 0.8f : 0.45f);
  lg::print(row.description, 92, y + 16);
  if (unlocked || !row.progress) return;
  useUiFont(14);
  lg::setColor(1, 0.9f, 0.5f, 0.85f);
  lg::printWrapped(row.progress(), 500, y + 6, 240, 2);
}

}  // namespace

double toastFade(double timeLeft) { return std::min((TOAST_TIME - timeLeft) * 3, std::min(timeLeft, 1.0)); }

bool toastCardsShown() { return gameState == "play" || gameState == "result"; }

double achievementRowY(size_t n) { return 31 * double(n) + 45; }

void placeToastCards(double topNoticesBottom, const std::optional<Rect>& chat, std::vector<ToastCard>& cards) {
  ToastBand band = toastBand(topNoticesBottom);
  // The text above may stand on a plate, which reaches a little below it.
  double ceiling = band.textAbove + PLATE_TOP_PAD;
  double x = virtualWidth * 0.5 - TOAST_WIDTH / 2;
  cards.clear();
  for (size_t i = 0; i < std::min(achievementToasts.size(), SHOWN_TOASTS); i++) {
    double top = band.top + TOAST_PITCH * double(i);
    // A card with no room left waits, like a fourth one.
    if (top + TOAST_HEIGHT > band.bottom) break;
    double slide = std::min(TOAST_SLIDE, top - ceiling);
    Rect room{x, top - slide, TOAST_WIDTH, TOAST_HEIGHT + slide};
    if (chat && rectsOverlap(*chat, room)) break;
    double k = toastFade(achievementToasts[i].timeLeft);
    cards.push_back({x, top - (1 - k) * slide, k, room});
  }
}

double sleepFadeAlpha(double sleepTimer) {
  if (sleepTimer < SLEEP_FADE_TIME) return sleepTimer / SLEEP_FADE_TIME;
  if (sleepTimer < SLEEP_BLACK_UNTIL) return 1;
  return std::max(1 - (sleepTimer - SLEEP_BLACK_UNTIL) / SLEEP_FADE_TIME, 0.0);
}

std::string_view achievementsTitle() {
  return keptText("ACHIEVEMENTS  ")
      .append(numberToText(countUnlockedAchievements()))
      .append(" / ")
      .append(numberToText(double(ACH.size())));
}

void drawAchievementToasts() {
  const std::vector<ToastCard>& cards = frameLayout.cards;
  for (size_t i = 0; i < std::min(cards.size(), achievementToasts.size()); i++) drawToast(achievementToasts[i], cards[i]);
}

void drawSleepScreen() {
  float a = float(sleepFadeAlpha(sleepTimer));
  lg::setColor(0, 0, 0, a);
  lg::rectangle(FILL, float(-letterboxOffsetX), float(-letterboxOffsetY), float(virtualWidth), float(virtualHeight));
  useUiFont(38);
  lg::setColor(0.8f, 0.85f, 1, a);
  lg::printWrapped("Zzz...", 0, 270, DESIGN_WIDTH, 1);
}

void drawAchievementsScreen() {
  drawMenuBackground();
  lg::setColor(ACHIEVEMENTS_PANEL.r, ACHIEVEMENTS_PANEL.g, ACHIEVEMENTS_PANEL.b, ACHIEVEMENTS_PANEL.a);
  lg::roundedRectangle(FILL, 40, PANEL_TOP, 720, ACHIEVEMENTS_PANEL_BOTTOM - PANEL_TOP, 16, 16);
  useUiFont(38);
  lg::setColor(1, 0.93f, 0.7f, 1);
  lg::printWrapped(achievementsTitle(), 0, 24, DESIGN_WIDTH, 1);
  for (size_t n = 1; n <= ACH.size(); n++) drawAchievementRow(ACH[n - 1], achievementRowY(n));
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.6f);
  lg::printWrapped("Esc / Tab / click to go back", 0, achievementRowY(ACH.size() + 1), DESIGN_WIDTH, 1);
}
