#include "view/frame_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "coop/session.h"
#include "runtime/value/value.h"
#include "view/camera.h"
#include "view/chat_overlay.h"
#include "view/fitted_text.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/messages.h"
#include "world/backpack.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/drinks.h"
#include "world/places.h"
#include "world/state.h"

FrameLayout frameLayout;

bool brewResultShown() { return gameState == "result" || (gameState == "paused" && pauseReturnState == "result"); }

namespace {

constexpr double RIGHT_COLUMN_WIDTH = 170;
constexpr double COLUMN_BOX_WIDTH = 166;  // its boxes reach 3 units left of the column
constexpr double MINIMAP_TOP = 56;
constexpr double MINIMAP_WIDTH = 160;
constexpr double MINIMAP_HEIGHT = 124;
constexpr double CLOCK_TOP = 56;
constexpr double CLOCK_TOP_UNDER_MINIMAP = 186;
constexpr double CLOCK_BOX_HEIGHT = 54;
constexpr double COOP_BELOW_CLOCK = 60;
constexpr double COOP_WIDTH = 160;
// The co-op box holds two rows at its own height and grows by a row for each more.
constexpr double COOP_BOX_HEIGHT = 38;
constexpr int COOP_BOX_ROWS = 2;
constexpr double COOP_TEXT_INSET = 4;
constexpr double COOP_TEXT_DROP = 5;
constexpr Rect BAR_BOX{8, 54, 176, 22};
constexpr double STAMINA_SHOWN_BELOW = 99.9;
constexpr double LANTERN_LINE_LEFT = 12;
constexpr double LANTERN_LINE_TOP = 82;
constexpr double HINT_MARGIN = 12;
constexpr double HINT_FROM_BOTTOM = 18;
constexpr double BANNER_TITLE_TOP = 110;
constexpr double BANNER_TEXT_TOP = 158;
constexpr double AREA_CAPTION_TOP = 54;
constexpr double TENT_PROMPT_FROM_BOTTOM = 95;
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

constexpr std::string_view HINTS =
    "WASD/Arrows move | Shift sprint | E pick up / brew / sleep | Q clear picks | I backpack | B recipes | "
    "L lantern | Tab achievements | Esc pause";

constexpr double PAUSE_FOOTER_TOP = 545;
constexpr double FOOTER_CLEARANCE = 2;

// Reused every frame, so a steady frame does not allocate.
std::string hintText;

bool nearTent() { return player && distanceBetween(player->x, player->y, TENT.x, TENT.y) < TENT_REACH; }

// The backpack shows the message in its own line; the HUD's copy would stick out beside
// it. The brew result covers it, so the pause's footer over a result need not make room.
bool messageShown() { return messageTimer > 0 && gameState != "pack" && !brewResultShown(); }

// The bottom of a notice's text, a little above its plate's.
double textBottom(const PlatedLine& line) { return line.plate.y + line.plate.h - PLATE_TOP_PAD; }

// Opacity of a notice: full until its last second, then fading out.
float noticeAlpha(double timer) { return float(std::min(timer, 1.0)); }

Rect designToVirtual(const Rect& r) { return shifted(r, letterboxOffsetX, letterboxOffsetY); }

// The box a line centred in the box from x to x + width with its top at y takes: the
// part of it right of the chat where the chat's boxes reach up beside the line and it
// would run into them.
Rect besideChat(std::string_view text, int fontSize, double x, double y, double width) {
  const auto& chat = frameLayout.chatBox;
  lg::Font& font = *uiFont(fontSize);
  double left = x + (width - font.getWidth(text)) / 2;
  if (chat && chat->y < y + font.lineHeight() && left < CHAT_RIGHT + CHAT_CLEARANCE) {
    double right = x + width;
    x = CHAT_RIGHT + CHAT_CLEARANCE;
    width = right - x;
  }
  return {x, y, width, font.lineHeight()};
}

void layOutHudBoxes() {
  FrameLayout& at = frameLayout;
  at.hud = hudLayout();
  at.lanternLine.reset();
  if (isNight()) {
    at.lanternText = lanternOn ? "[L] Lantern: ON" : "[L] Lantern: OFF";
    lg::Font& font = *uiFont(14);
    at.lanternLine = Rect{LANTERN_LINE_LEFT, LANTERN_LINE_TOP, double(font.getWidth(at.lanternText)), font.lineHeight()};
  }
  at.coopBox = {};
  at.chatBox.reset();
  if (coopRole.empty()) return;
  // A long host name wraps onto more rows; the box grows down with them.
  lg::Font& font = *uiFont(11);
  double rows = wrappedHeight(font, coopStatusText(), COOP_WIDTH - 2 * COOP_TEXT_INSET) - COOP_BOX_ROWS * font.lineHeight();
  at.coopBox = {at.hud.right - 3, at.hud.coopTop, COOP_WIDTH + 6, COOP_BOX_HEIGHT + std::max(rows, 0.0)};
  at.coopText = {at.hud.right + COOP_TEXT_INSET, at.hud.coopTop + COOP_TEXT_DROP, COOP_WIDTH - 2 * COOP_TEXT_INSET, 0};
  layOutChat();
  double top = chatTop();
  if (top < virtualHeight) at.chatBox = Rect{0, top, CHAT_RIGHT, virtualHeight - top};
}

// One line whatever the window's width, on its plate. Talking to the shopkeeper, his
// panel stands over it and his own key line takes its place.
void layOutHints() {
  frameLayout.hintsShown = settings.hints && gameState != "vezuv";
  if (!frameLayout.hintsShown) return;
  hintText.assign(HINTS);
  if (!coopRole.empty()) hintText += " | T chat";
  Rect box{HINT_MARGIN, virtualHeight - HINT_FROM_BOTTOM, virtualWidth - 2 * HINT_MARGIN, 0};
  frameLayout.hints = layOutPlated(hintText, HINT_LINE, box, HINT_COLOUR);
}

// The notices, in drawing order: the big banner's title, the tent prompt, the banner's
// line, the area caption and the message line. The big banner's title is the only text
// in the 38-point font; the tent prompt joins the 20-point texts after it. The message
// line stays one line, so it never reaches the hint line under it. The banner's lines
// keep clear of the right-hand column, and as far in on the left so they stay centred.
void layOutNotices() {
  FrameLayout& at = frameLayout;
  size_t n = 0;
  double side = RIGHT_COLUMN_WIDTH + NOTICE_CLEARANCE;
  double width = virtualWidth - 2 * side;
  at.topNoticesBottom = 0;
  at.messageLineTop = virtualHeight;
  if (banner) {
    float k = noticeAlpha(banner->timer);
    at.notices[n++] = layOutPlated(banner->title, BANNER_TITLE, {side, BANNER_TITLE_TOP, width, 0}, {1, 0.95f, 0.7f, k});
  }
  if (nearTent()) {
    std::string_view prompt = isNight() ? "[E] Sleep in your tent" : "Your tent: you can sleep once night falls";
    Rect box = besideChat(prompt, 20, 0, virtualHeight - TENT_PROMPT_FROM_BOTTOM, virtualWidth);
    at.notices[n++] = layOutPlated(prompt, NOTICE_LINE, box, {1, 0.9f, 0.4f, 1});
  }
  if (banner) {
    float k = noticeAlpha(banner->timer);
    at.notices[n++] = layOutPlated(banner->text, BANNER_LINE, {side, BANNER_TEXT_TOP, width, 0}, {1, 1, 1, k});
    at.topNoticesBottom = textBottom(at.notices[n - 1]);
  }
  if (areaBanner) {
    float k = noticeAlpha(areaBanner->timer);
    at.notices[n++] = layOutPlated(areaBanner->text, NOTICE_LINE, {side, AREA_CAPTION_TOP, width, 0}, {1, 1, 1, k});
    at.topNoticesBottom = std::max(at.topNoticesBottom, textBottom(at.notices[n - 1]));
  }
  if (messageShown()) {
    Rect box = besideChat(message, 20, MESSAGE_SIDE, virtualHeight - MESSAGE_FROM_BOTTOM, virtualWidth - 2 * MESSAGE_SIDE);
    at.notices[n++] = layOutPlated(message, NOTICE_LINE, box, {1, 0.95f, 0.6f, noticeAlpha(messageTimer)});
    at.messageLineTop = at.notices[n - 1].plate.y;
  }
  at.noticeCount = n;
}

// Under the menu, and above the HUD's message line and right of the chat where they show
// under the veil, so no two of them share a line.
void layOutPauseFooter() {
  double lineHeight = uiFont(14)->lineHeight();
  double top = std::min(PAUSE_FOOTER_TOP + letterboxOffsetY, frameLayout.messageLineTop - FOOTER_CLEARANCE - lineHeight);
  Rect box = besideChat(PAUSE_FOOTER, 14, letterboxOffsetX, top, DESIGN_WIDTH);
  frameLayout.pauseFooter = shifted(box, -letterboxOffsetX, -letterboxOffsetY);
}

// The pause takes its title's row, its buttons and its footer; the brew result under it
// the whole design area, the book, the backpack and the shopkeeper their panels.
void layOutClaims(size_t menuRows) {
  FrameLayout& at = frameLayout;
  at.claims.clear();
  at.pauseClaims.clear();
  if (gameState == "paused") {
    layOutPauseFooter();
    at.pauseClaims.push_back(designToVirtual({0, PAUSE_TITLE_TOP, DESIGN_WIDTH, uiFont(38)->lineHeight()}));
    for (size_t i = 1; i <= menuRows; i++) at.pauseClaims.push_back(designToVirtual(menuButtonRect(int(i))));
    at.pauseClaims.push_back(designToVirtual(at.pauseFooter));
  }
  at.claims = at.pauseClaims;
  if (brewResultShown()) at.claims.push_back(designToVirtual({0, 0, DESIGN_WIDTH, DESIGN_HEIGHT}));
  if (gameState == "book") at.claims.push_back(designToVirtual(RECIPE_BOOK_PANEL));
  if (gameState == "pack") at.claims.push_back(designToVirtual(BACKPACK_PANEL));
  if (gameState == "vezuv") at.claims.push_back(designToVirtual(SHOPKEEPER_PANEL));
}

// The achievement cards over the world or the brew result: each claims all it covers
// while it shows, so nothing is read through it as it fades in or out.
void layOutToastCards() {
  FrameLayout& at = frameLayout;
  at.cards.clear();
  if (!toastCardsShown()) return;
  placeToastCards(at.topNoticesBottom, at.chatBox, at.cards);
  for (const ToastCard& card : at.cards) at.claims.push_back(card.room);
}

bool claimed(const Rect& place) {
  return std::any_of(frameLayout.claims.begin(), frameLayout.claims.end(),
                     [&](const Rect& claim) { return rectsOverlap(claim, place); });
}

// A notice, the co-op box's status or the chat that an overlay screen or a card stands
// over gives way to it. The chat gives way whole: its lines read newest at the bottom, and
// a log with some of them cut away would read as another.
void dropClaimedNotices() {
  FrameLayout& at = frameLayout;
  at.coopTextShown = !coopRole.empty() && !claimed(at.coopBox);
  at.chatShown = at.chatBox && !claimed(*at.chatBox);
  for (size_t i = 0; i < at.noticeCount; i++) at.noticeShown[i] = !claimed(at.notices[i].plate);
  if (at.hintsShown && claimed(at.hints.plate)) at.hintsShown = false;
}

// A notice fading out, or one an overlay screen stands over, hides nothing; nor does the
// chat while it gives way.
void gatherHudPlaces() {
  FrameLayout& at = frameLayout;
  std::vector<Rect>& places = at.hudPlaces;
  places.clear();
  for (size_t i = 0; i < at.noticeCount; i++) {
    if (at.noticeShown[i] && at.notices[i].colour.a >= NOTICE_SEEN) places.push_back(at.notices[i].plate);
  }
  if (at.hintsShown) places.push_back(at.hints.plate);
  places.push_back({0, 0, virtualWidth, HUD_TOP_BAR_HEIGHT});
  places.push_back(at.hud.clockBox);
  if (settings.minimap)
    places.push_back({at.hud.minimap.x - 3, at.hud.minimap.y - 3, COLUMN_BOX_WIDTH, at.hud.minimap.h + 6});
  if (staminaBarShown() || isBlueTeaActive()) places.push_back(at.hud.barBox);
  if (at.lanternLine) places.push_back(*at.lanternLine);
  if (!coopRole.empty()) places.push_back(at.coopBox);
  if (at.chatShown) places.push_back(*at.chatBox);
  for (const ToastCard& card : at.cards) places.push_back(card.room);
}

// Gathered once for the HUD's slots, the station's labels and its screen's colour.
void gatherBrewPicks() {
  collectBrewPicks(frameLayout.picks);
  std::string recipe = recipeOfPicks(frameLayout.picks);
  frameLayout.stationFamily = recipe.empty() ? nullptr : &drinkFamilyRecord(recipe);
}

}  // namespace

HudLayout hudLayout() {
  double right = virtualWidth - RIGHT_COLUMN_WIDTH;
  double clockTop = settings.minimap ? CLOCK_TOP_UNDER_MINIMAP : CLOCK_TOP;
  return {right,
          clockTop,
          clockTop + COOP_BELOW_CLOCK,
          {right, MINIMAP_TOP, MINIMAP_WIDTH, MINIMAP_HEIGHT},
          {right - 3, clockTop, COLUMN_BOX_WIDTH, CLOCK_BOX_HEIGHT},
          BAR_BOX};
}

bool staminaBarShown() { return player && player->stamina < STAMINA_SHOWN_BELOW; }

const std::string& coopStatusText() {
  std::string players = numberToText(double(remotePlayers.size() + 1));
  if (coopRole == "host") return keptText("Co-op host: ").append(players).append(" playing\nAddress: ").append(ownAddress);
  return keptText("Co-op in ").append(coopHostName).append("'s forest\n").append(players).append(" playing");
}

bool pauseClaimsRow(double top, double height) {
  Rect row = designToVirtual({0, top, DESIGN_WIDTH, height});
  return std::any_of(frameLayout.pauseClaims.begin(), frameLayout.pauseClaims.end(),
                     [&](const Rect& claim) { return rectsOverlap(claim, row); });
}

void layOutFrame(size_t menuRows) {
  if (player) placeCamera(player->x, player->y, virtualWidth, virtualHeight);
  gatherBrewPicks();
  layOutHudBoxes();
  layOutHints();
  layOutNotices();
  layOutClaims(menuRows);
  layOutToastCards();
  dropClaimedNotices();
  gatherHudPlaces();
}
