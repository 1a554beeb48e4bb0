/*
 * Draws the screen overlay in two passes, first boxes, bars and dots, then the words over them.
 * Most places come from frameLayout, so it must hold this frame's values before drawHud runs. The
 * bars and their labels use fixed coordinates instead and have to be moved together, along with
 * the layout's box behind them. Changing texts are put together in the single buffer behind
 * keptText, so each is printed before the next is begun. clockText and weatherWord turn numbers
 * into words and touch no drawing state.
 */
#include "view/hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/value/value.h"
#include "view/chat_overlay.h"
#include "view/fitted_text.h"
#include "view/ingredient.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/messages.h"
#include "view/minimap.h"
#include "view/plate.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/brew_picks.h"
#include "world/cap_colours.h"
#include "world/clock.h"
#include "world/drinks.h"
#include "world/places.h"
#include "world/state.h"
#include "world/story.h"

using lg::FILL;

namespace {

constexpr double MAX_CLOCK_SECONDS = 99 * 60 + 59;
constexpr double WEATHER_SHOWN_ABOVE = 0.25;
constexpr double SLOT_SPACING = 64;

struct WeatherWord {
  std::string_view kind;
  std::string_view word;
};
// Rain is snow in the Frosty Peaks.
constexpr WeatherWord WEATHER_WORDS[] = {{"rain", "Rain"}, {"wind", "Windy"}, {"fog", "Fog"}};

// Where a world point lands on the minimap.
void minimapMarker(const Rect& map, double x, double y) {
  // The caller sets the colour first. A point halfway across the world lands halfway across the
  // map, whatever size the map is drawn at.
  lg::circle(FILL, map.x + x / WORLD_WIDTH * map.w, map.y + y / WORLD_HEIGHT * map.h, 3);
}

void useCapColour(const CapColours& colours) { lg::setColor(colours[0], colours[1], colours[2], 1); }

// The left edge of slot i. Slots are 56 wide and 64 apart, which leaves gaps of 8; slots 0 and 1
// start 90 and 26 left of the screen's middle. The plates, icons and quality numbers share this,
// so they stay lined up.
double slotX(size_t i) { return virtualWidth * 0.5 - 90 + SLOT_SPACING * double(i); }

void drawPickSlots() {
  const auto& picks = frameLayout.picks;
  for (size_t i = 0; i < size_t(MAX_BREW_PICKS); i++) {
    double x = slotX(i);
    lg::setColor(1, 1, 1, 0.15f);
    lg::roundedRectangle(FILL, x, 6, 56, 36, 6, 6);
    if (i < picks.size()) drawIngredient(picks[i]->kind, x + 16, 26, picks[i]->q, 0.9, flowerVariant(*picks[i]));
  }
}

void drawMinimap(const Rect& map) {
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, map.x - 3, map.y - 3, map.w + 6, map.h + 6, 6, 6);
  if (minimapImage) {
    lg::setColor(1, 1, 1, 1);
    lg::drawImage(*minimapImage, map.x, map.y, 0, map.w / minimapImage->width, map.h / minimapImage->height, 0, 0);
  }
  lg::setColor(1, 0.8f, 0.3f, 1);
  minimapMarker(map, HOME.x, HOME.y);
  lg::setColor(0.85f, 0.3f, 0.28f, 1);
  minimapMarker(map, STALL.x, STALL.y);
  for (const auto& [id, other] : remotePlayers) {
    useCapColour(capColoursFor(other.colour));
    minimapMarker(map, other.shownX, other.shownY);
  }
  // The player's own dot goes last, so it stays visible where dots overlap.
  if (player) {
    useCapColour(currentCapColours());
    minimapMarker(map, player->x, player->y);
  }
}

void drawClockBox(const HudLayout& at) {
  const Rect& box = at.clockBox;
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, box.x, box.y, box.w, box.h, 6, 6);
  if (isNight())
    lg::setColor(0.8f, 0.85f, 1, 1);
  else
    lg::setColor(1, 0.85f, 0.3f, 1);
  lg::circle(FILL, at.right + 10, at.clockTop + 16, 6);
}

void drawBarBox() {
  const Rect& box = frameLayout.hud.barBox;
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, box.x, box.y, box.w, box.h, 6, 6);
}

// Reads player unchecked, so a player must exist. Stamina 100 gives the full 168 units and 25
// gives 42, while red rises from 0.15 to 0.5 and green falls from 0.45 to 0.2 as the bar empties.
void drawStaminaBar() {
  double f = player->stamina / 100;
  drawBarBox();
  if (player->tired)
    lg::setColor(0.75f, 0.2f, 0.2f, 0.4 * std::sin(12 * playClock) + 0.6);
  else
    lg::setColor(0.5 - 0.35 * f, 0.25 * f + 0.2, 0.125f, 1);
  lg::roundedRectangle(FILL, 12, 58, f * 168, 14, 4, 4);
}

// The bar stays full however much time is left; the countdown in its label tells that. Its alpha
// swings between 0.55 and 0.95.
void drawBlueTeaBar() {
  drawBarBox();
  lg::setColor(0.16f, 0.38f, 0.78f, 0.2 * std::sin(4 * playClock) + 0.75);
  lg::roundedRectangle(FILL, 12, 58, 168, 14, 4, 4);
}

void drawBarLabel(std::string_view label) {
  lg::setColor(1, 1, 1, 0.95f);
  lg::printWrapped(label, 12, 57, 168, 1);
}

void drawQuest() {
  lg::setColor(1, 0.95f, 0.6f, 1);
  lg::printWrapped(keptText("Quest: ").append(currentQuestText()), 12, 6, 290, 0);
}

void drawPickQualities() {
  const auto& picks = frameLayout.picks;
  lg::setColor(1, 1, 1, 1);
  for (size_t i = 0; i < std::min(picks.size(), size_t(MAX_BREW_PICKS)); i++) {
    lg::print(numberToText(picks[i]->q), slotX(i) + 30, 16);
  }
}

void drawCounts() {
  lg::setColor(1, 1, 1, 0.75f);
  std::string& counts = keptText("[I] Backpack ");
  counts.append(numberToText(double(backpack.size()))).append("/").append(numberToText(BACKPACK_CAPACITY));
  counts.append("\n[B] Recipe book  |  Brewed: ").append(numberToText(brewCount));
  lg::printWrapped(counts, virtualWidth - 250, 6, 240, 2);
}

// Both phases count down from PHASE_LENGTH, so timeOfDay.t is taken as the time since the current
// phase began.
void drawClockText(const HudLayout& at) {
  std::string clock = clockText(PHASE_LENGTH - timeOfDay.t);
  std::string& lines = isNight() ? keptText("Night: go sleep!\nDawn in ").append(clock)
                                 : keptText("Day ").append(numberToText(timeOfDay.day)).append("\nNight in ").append(clock);
  lines.append("\n").append(weatherWord(currentWeather, currentArea));
  lg::setColor(1, 1, 1, 0.85f);
  lg::printWrapped(lines, at.right + 22, at.clockTop + 4, 136, 0);
}

void drawLanternState() {
  const std::optional<Rect>& line = frameLayout.lanternLine;
  if (!line) return;
  lg::setColor(1, 0.9f, 0.5f, 0.9f);
  lg::print(frameLayout.lanternText, line->x, line->y);
}

void drawNotices() {
  const FrameLayout& at = frameLayout;
  for (size_t i = 0; i < at.noticeCount; i++) {
    if (at.noticeShown[i]) drawPlated(at.notices[i]);
  }
}

// The box as laid out, grown for a long host name; its text gives way to an overlay.
void drawCoopStatus() {
  const Rect& box = frameLayout.coopBox;
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, box.x, box.y, box.w, box.h, 6, 6);
  if (!frameLayout.coopTextShown) return;
  useUiFont(11);
  lg::setColor(1, 1, 1, 1);
  const Rect& text = frameLayout.coopText;
  lg::printWrapped(coopStatusText(), text.x, text.y, text.w, 0);
}

}  // namespace

std::string clockText(double secondsLeft) {
  // The finite test comes first because a NaN must not reach clamp; infinity also becomes 0, not
  // 99:59. The upper limit keeps the text to five characters, which fit the 8-byte buffer with
  // their end mark.
  double left = std::isfinite(secondsLeft) ? std::clamp(secondsLeft, 0.0, MAX_CLOCK_SECONDS) : 0;
  double m = std::floor(left / 60);
  // Both parts round down: 125.9 gives m = 2 and s = floor(5.9) = 5, which reads 2:05.
  double s = std::floor(left - m * 60);
  char clock[8];
  std::snprintf(clock, sizeof clock, "%d:%02d", int(m), int(s));
  return clock;
}

std::string_view weatherWord(const WeatherState& weather, int area) {
  // Written as a negation so that NaN, like exactly 0.25, reads as clear.
  if (!(weather.amount > WEATHER_SHOWN_ABOVE)) return "Clear";
  // This has to come before the table, which would answer Rain.
  if (weather.kind == "rain" && area == FROSTY_PEAKS) return "Snow";
  for (const WeatherWord& w : WEATHER_WORDS) {
    if (w.kind == weather.kind) return w.word;
  }
  return "Clear";
}

// The shapes come first and the texts after them, font by font: every change between the
// shapes, the minimap picture and a font's glyph pages costs a draw. Only the hint line and
// the notices bring their plates with them, each right under its own text. No text lies
// under a later shape, so the picture is the one drawing element by element gives, except
// that the stamina bar's label is left out where the blue-tea bar covers it.
void drawHud() {
  const HudLayout& at = frameLayout.hud;
  bool blueTea = isBlueTeaActive();

  lg::setColor(0, 0, 0, 0.55f);
  lg::rectangle(FILL, 0, 0, virtualWidth, HUD_TOP_BAR_HEIGHT);
  drawPickSlots();
  if (settings.minimap) drawMinimap(at.minimap);
  drawClockBox(at);
  if (staminaBarShown()) drawStaminaBar();
  if (blueTea) drawBlueTeaBar();
  if (!coopRole.empty()) drawCoopStatus();
  if (frameLayout.hintsShown) drawPlated(frameLayout.hints);

  // The co-op status may have left font 11 set, so the size is set again for the texts below.
  useUiFont(14);
  drawQuest();
  drawPickQualities();
  drawCounts();
  drawClockText(at);
  // Tea wins when both bars apply, as their labels share one place. An end already past gives a
  // negative time, which reads 0:00.
  if (blueTea) {
    double left = blueTeaEnd - worldClock();
    drawBarLabel(keptText("Blue tea energy: ").append(clockText(left)));
  } else if (staminaBarShown()) {
    drawBarLabel(player->tired ? "Out of breath!" : "Stamina");
  }
  drawLanternState();
  drawNotices();
  if (frameLayout.chatShown) drawChat();
}
