#include "view/hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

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

constexpr double RIGHT_COLUMN_WIDTH = 170;
constexpr double MINIMAP_TOP = 56;
constexpr double MINIMAP_WIDTH = 160;
constexpr double MINIMAP_HEIGHT = 124;
constexpr double CLOCK_TOP = 56;
constexpr double CLOCK_TOP_UNDER_MINIMAP = 186;
constexpr double COOP_BELOW_CLOCK = 60;
constexpr double COOP_WIDTH = 160;
constexpr double MAX_CLOCK_SECONDS = 99 * 60 + 59;
constexpr double WEATHER_SHOWN_ABOVE = 0.25;
constexpr double STAMINA_SHOWN_BELOW = 99.9;
constexpr double SLOT_SPACING = 64;
// The co-op box holds two rows at its own height and grows by a row for each more.
constexpr double COOP_BOX_HEIGHT = 38;
constexpr int COOP_BOX_ROWS = 2;
constexpr double HINT_MARGIN = 12;
constexpr double BANNER_TEXT_TOP = 158;
// A notice beside the chat keeps this far from its boxes, and a banner as far from the
// right-hand column's.
constexpr double CHAT_CLEARANCE = 10;
constexpr double NOTICE_CLEARANCE = 10;
constexpr double MESSAGE_SIDE = 20;
constexpr double MESSAGE_FROM_BOTTOM = 60;
// Darker behind the notices than behind the name tags: their cream and white letters must
// read over sunlit snow.
constexpr float NOTICE_PLATE_ALPHA = 0.65f;
constexpr PlatedText BANNER_TITLE{38, 1, false, NOTICE_PLATE_ALPHA};
constexpr PlatedText BANNER_LINE{20, 1, true, NOTICE_PLATE_ALPHA};
constexpr PlatedText NOTICE_LINE{20, 1, false, NOTICE_PLATE_ALPHA};
constexpr PlatedText HINT_LINE{11, 0, false, NOTICE_PLATE_ALPHA};
constexpr lg::Colour HINT_COLOUR{1, 1, 1, 0.9f};
// A notice fading below this no longer hides the world's labels.
constexpr float NOTICE_SEEN = 0.05f;

struct Notice {
  std::string_view text;
  PlatedText style;
  Rect box;  // the text's box; its height is not used
  lg::Colour colour;
};
constexpr size_t MAX_NOTICES = 5;
// Reused by every frame, so a steady frame does not allocate.
std::array<Notice, MAX_NOTICES> noticesShown;
std::array<Rect, MAX_NOTICES> noticePlates;

constexpr std::string_view HINTS =
    "WASD/Arrows move | Shift sprint | E pick up / brew / sleep | Q clear picks | I backpack | B recipes | "
    "L lantern | Tab achievements | Esc pause";

struct WeatherWord {
  std::string_view kind;
  std::string_view word;
};
// Rain is snow in the Frosty Peaks.
constexpr WeatherWord WEATHER_WORDS[] = {{"rain", "Rain"}, {"wind", "Windy"}, {"fog", "Fog"}};

// Reused by every frame, so a steady frame does not allocate.
std::vector<std::shared_ptr<Item>> picks;

// Where a world point lands on the minimap.
void minimapMarker(double right, double x, double y) {
  lg::circle(FILL, right + x / WORLD_WIDTH * MINIMAP_WIDTH, MINIMAP_TOP + y / WORLD_HEIGHT * MINIMAP_HEIGHT, 3);
}

void useCapColour(const CapColours& colours) { lg::setColor(colours[0], colours[1], colours[2], 1); }

double slotX(size_t i) { return virtualWidth * 0.5 - 90 + SLOT_SPACING * double(i); }

bool staminaBarShown() { return player && player->stamina < STAMINA_SHOWN_BELOW; }

bool nearTent() { return player && distanceBetween(player->x, player->y, TENT.x, TENT.y) < TENT_REACH; }

bool isNight() { return timeOfDay.phase == "night"; }

// Opacity of a notice: full until its last second, then fading out.
float noticeAlpha(double timer) { return float(std::min(timer, 1.0)); }

void drawPickSlots() {
  for (size_t i = 0; i < size_t(MAX_BREW_PICKS); i++) {
    double x = slotX(i);
    lg::setColor(1, 1, 1, 0.15f);
    lg::roundedRectangle(FILL, x, 6, 56, 36, 6, 6);
    if (i < picks.size()) drawIngredient(picks[i]->kind, x + 16, 26, picks[i]->q, 0.9, flowerVariant(*picks[i]));
  }
}

void drawMinimap(double right) {
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, right - 3, MINIMAP_TOP - 3, MINIMAP_WIDTH + 6, MINIMAP_HEIGHT + 6, 6, 6);
  if (minimapImage) {
    lg::setColor(1, 1, 1, 1);
    lg::drawImage(*minimapImage, right, MINIMAP_TOP, 0, MINIMAP_WIDTH / minimapImage->width,
                  MINIMAP_HEIGHT / minimapImage->height, 0, 0);
  }
  lg::setColor(1, 0.8f, 0.3f, 1);
  minimapMarker(right, HOME.x, HOME.y);
  lg::setColor(0.85f, 0.3f, 0.28f, 1);
  minimapMarker(right, STALL.x, STALL.y);
  for (const auto& [id, other] : remotePlayers) {
    useCapColour(capColoursFor(other.colour));
    minimapMarker(right, other.shownX, other.shownY);
  }
  if (player) {
    useCapColour(currentCapColours());
    minimapMarker(right, player->x, player->y);
  }
}

void drawClockBox(const HudLayout& at) {
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, at.right - 3, at.clockTop, 166, 54, 6, 6);
  if (isNight())
    lg::setColor(0.8f, 0.85f, 1, 1);
  else
    lg::setColor(1, 0.85f, 0.3f, 1);
  lg::circle(FILL, at.right + 10, at.clockTop + 16, 6);
}

void drawBarBox() {
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, 8, 54, 176, 22, 6, 6);
}

void drawStaminaBar() {
  double f = player->stamina / 100;
  drawBarBox();
  if (player->tired)
    lg::setColor(0.75f, 0.2f, 0.2f, 0.4 * std::sin(12 * playClock) + 0.6);
  else
    lg::setColor(0.5 - 0.35 * f, 0.25 * f + 0.2, 0.125f, 1);
  lg::roundedRectangle(FILL, 12, 58, f * 168, 14, 4, 4);
}

void drawBlueTeaBar() {
  drawBarBox();
  lg::setColor(0.16f, 0.38f, 0.78f, 0.2 * std::sin(4 * playClock) + 0.75);
  lg::roundedRectangle(FILL, 12, 58, 168, 14, 4, 4);
}

void drawBarLabel(std::string_view label) {
  lg::setColor(1, 1, 1, 0.95f);
  lg::printWrapped(label, 12, 57, 168, 1);
}

// One line whatever the window's width, on its plate. Talking to the shopkeeper, his
// panel stands over it and his own key line takes its place.
void drawHints() {
  if (!settings.hints || gameState == "vezuv") return;
  std::string& hints = keptText(HINTS);
  if (!coopRole.empty()) hints += " | T chat";
  printOnPlate(hints, HINT_LINE, HINT_MARGIN, virtualHeight - 18, virtualWidth - 2 * HINT_MARGIN, HINT_COLOUR);
}

void drawQuest() {
  lg::setColor(1, 0.95f, 0.6f, 1);
  lg::printWrapped(keptText("Quest: ").append(currentQuestText()), 12, 6, 290, 0);
}

void drawPickQualities() {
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

void drawClockText(const HudLayout& at) {
  std::string clock = clockText(PHASE_LENGTH - timeOfDay.t);
  std::string& lines = isNight() ? keptText("Night: go sleep!\nDawn in ").append(clock)
                                 : keptText("Day ").append(numberToText(timeOfDay.day)).append("\nNight in ").append(clock);
  lines.append("\n").append(weatherWord(currentWeather, currentArea));
  lg::setColor(1, 1, 1, 0.85f);
  lg::printWrapped(lines, at.right + 22, at.clockTop + 4, 136, 0);
}

void drawLanternState() {
  if (!isNight()) return;
  lg::setColor(1, 0.9f, 0.5f, 0.9f);
  lg::print(lanternOn ? "[L] Lantern: ON" : "[L] Lantern: OFF", 12, 82);
}

// The backpack shows the message in its own line; the HUD's copy would stick out beside it.
bool messageShown() { return messageTimer > 0 && gameState != "pack"; }

double chatFrom() { return coopRole.empty() ? virtualHeight : chatTop(); }

// The banner's lines keep this far in from each side: clear of the minimap, the clock and
// the co-op box on the right, and as far in on the left so they stay centred.
double bannerSideRoom() { return RIGHT_COLUMN_WIDTH + NOTICE_CLEARANCE; }

// The notices shown this frame, in drawing order: the big banner's title, the tent prompt,
// the banner's line, the area caption and the message line. The big banner's title is the
// only text in the 38-point font; the tent prompt joins the 20-point texts after it. The
// message line stays one line, so it never reaches the hint line under it.
size_t shownNotices(std::array<Notice, MAX_NOTICES>& notices) {
  size_t n = 0;
  double side = bannerSideRoom();
  double width = virtualWidth - 2 * side;
  if (banner) {
    float k = noticeAlpha(banner->timer);
    notices[n++] = {banner->title, BANNER_TITLE, {side, 110, width, 0}, {1, 0.95f, 0.7f, k}};
  }
  if (nearTent()) {
    std::string_view prompt = isNight() ? "[E] Sleep in your tent" : "Your tent: you can sleep once night falls";
    Rect box = besideChat(prompt, 20, 0, virtualHeight - 95, virtualWidth);
    notices[n++] = {prompt, NOTICE_LINE, box, {1, 0.9f, 0.4f, 1}};
  }
  if (banner) {
    float k = noticeAlpha(banner->timer);
    notices[n++] = {banner->text, BANNER_LINE, {side, BANNER_TEXT_TOP, width, 0}, {1, 1, 1, k}};
  }
  if (areaBanner) {
    float k = noticeAlpha(areaBanner->timer);
    notices[n++] = {areaBanner->text, NOTICE_LINE, {side, 54, width, 0}, {1, 1, 1, k}};
  }
  if (messageShown()) {
    notices[n++] = {message, NOTICE_LINE,
                    besideChat(message, 20, MESSAGE_SIDE, virtualHeight - MESSAGE_FROM_BOTTOM,
                               virtualWidth - 2 * MESSAGE_SIDE),
                    {1, 0.95f, 0.6f, noticeAlpha(messageTimer)}};
  }
  return n;
}

// The plates of the notices shown this frame that are not faded out, the places they hide.
size_t seenNoticePlates(std::array<Rect, MAX_NOTICES>& plates) {
  size_t shown = shownNotices(noticesShown);
  size_t n = 0;
  for (size_t i = 0; i < shown; i++) {
    const Notice& notice = noticesShown[i];
    if (notice.colour.a < NOTICE_SEEN) continue;
    plates[n++] = plateAround(notice.text, notice.style, notice.box.x, notice.box.y, notice.box.w);
  }
  return n;
}

void drawNotices() {
  size_t n = shownNotices(noticesShown);
  for (size_t i = 0; i < n; i++) {
    const Notice& notice = noticesShown[i];
    printOnPlate(notice.text, notice.style, notice.box.x, notice.box.y, notice.box.w, notice.colour);
  }
}

}  // namespace

Rect besideChat(std::string_view text, int fontSize, double x, double y, double width) {
  lg::Font& font = *uiFont(fontSize);
  double left = x + (width - font.getWidth(text)) / 2;
  if (chatFrom() < y + font.lineHeight() && left < CHAT_RIGHT + CHAT_CLEARANCE) {
    double right = x + width;
    x = CHAT_RIGHT + CHAT_CLEARANCE;
    width = right - x;
  }
  return {x, y, width, font.lineHeight()};
}

double messageLineTop() {
  if (!messageShown()) return virtualHeight;
  return plateAround(message, NOTICE_LINE, MESSAGE_SIDE, virtualHeight - MESSAGE_FROM_BOTTOM,
                     virtualWidth - 2 * MESSAGE_SIDE)
      .y;
}

double topBelowNotices(Rect place) {
  size_t n = seenNoticePlates(noticePlates);
  // Each pass moves it under the plates it met; a pass that meets none leaves it there.
  for (size_t pass = 0; pass < n; pass++) {
    bool moved = false;
    for (size_t i = 0; i < n; i++) {
      if (!rectsOverlap(noticePlates[i], place)) continue;
      place.y = noticePlates[i].y + noticePlates[i].h + NOTICE_CLEARANCE;
      moved = true;
    }
    if (!moved) break;
  }
  return place.y;
}

bool anyNoticeShows() { return banner || nearTent() || areaBanner || messageShown(); }

bool noticeCovers(const Rect& place) {
  size_t n = seenNoticePlates(noticePlates);
  return std::any_of(noticePlates.begin(), noticePlates.begin() + long(n),
                     [&](const Rect& plate) { return rectsOverlap(plate, place); });
}

HudLayout hudLayout() {
  double clockTop = settings.minimap ? CLOCK_TOP_UNDER_MINIMAP : CLOCK_TOP;
  return {virtualWidth - RIGHT_COLUMN_WIDTH, clockTop, clockTop + COOP_BELOW_CLOCK};
}

std::string clockText(double secondsLeft) {
  double left = std::isfinite(secondsLeft) ? std::clamp(secondsLeft, 0.0, MAX_CLOCK_SECONDS) : 0;
  double m = std::floor(left / 60);
  double s = std::floor(left - m * 60);
  char clock[8];
  std::snprintf(clock, sizeof clock, "%d:%02d", int(m), int(s));
  return clock;
}

std::string_view weatherWord(const WeatherState& weather, int area) {
  if (!(weather.amount > WEATHER_SHOWN_ABOVE)) return "Clear";
  if (weather.kind == "rain" && area == FROSTY_PEAKS) return "Snow";
  for (const WeatherWord& w : WEATHER_WORDS) {
    if (w.kind == weather.kind) return w.word;
  }
  return "Clear";
}

const std::string& coopStatusText() {
  std::string players = numberToText(double(remotePlayers.size() + 1));
  if (coopRole == "host") return keptText("Co-op host: ").append(players).append(" playing\nAddress: ").append(ownAddress);
  return keptText("Co-op in ").append(coopHostName).append("'s forest\n").append(players).append(" playing");
}

double bannerBottom() {
  if (!banner) return 0;
  return BANNER_TEXT_TOP + wrappedHeight(*uiFont(20), banner->text, virtualWidth - 2 * bannerSideRoom());
}

// A long host name wraps onto more rows; the box grows down with them.
void drawCoopStatus(double x, double y, double width) {
  const std::string& text = coopStatusText();
  lg::Font& font = *uiFont(11);
  double extraHeight = wrappedHeight(font, text, width - 8) - COOP_BOX_ROWS * font.lineHeight();
  lg::setColor(0, 0, 0, 0.5f);
  lg::roundedRectangle(FILL, x - 3, y, width + 6, COOP_BOX_HEIGHT + std::max(extraHeight, 0.0), 6, 6);
  useUiFont(11);
  lg::setColor(1, 1, 1, 1);
  lg::printWrapped(text, x + 4, y + 5, width - 8, 0);
}

// The shapes come first and the texts after them, font by font: every change between the
// shapes, the minimap picture and a font's glyph pages costs a draw. Only the hint line and
// the notices bring their plates with them, each right under its own text. No text lies
// under a later shape, so the picture is the one drawing element by element gives, except
// that the stamina bar's label is left out where the blue-tea bar covers it.
void drawHud() {
  HudLayout at = hudLayout();
  collectBrewPicks(picks);
  bool blueTea = isBlueTeaActive();

  lg::setColor(0, 0, 0, 0.55f);
  lg::rectangle(FILL, 0, 0, virtualWidth, HUD_TOP_BAR_HEIGHT);
  drawPickSlots();
  if (settings.minimap) drawMinimap(at.right);
  drawClockBox(at);
  if (staminaBarShown()) drawStaminaBar();
  if (blueTea) drawBlueTeaBar();
  if (!coopRole.empty()) drawCoopStatus(at.right, at.coopTop, COOP_WIDTH);
  drawHints();

  useUiFont(14);
  drawQuest();
  drawPickQualities();
  drawCounts();
  drawClockText(at);
  if (blueTea) {
    double left = blueTeaEnd - worldClock();
    drawBarLabel(keptText("Blue tea energy: ").append(clockText(left)));
  } else if (staminaBarShown()) {
    drawBarLabel(player->tired ? "Out of breath!" : "Stamina");
  }
  drawLanternState();
  drawNotices();
  if (!coopRole.empty()) drawChat();
}
