#include "view/frame_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "coop/session.h"
#include "runtime/value/value.h"
#include "view/backpack_screen.h"
#include "view/brew_station.h"
#include "view/camera.h"
#include "view/chat_overlay.h"
#include "view/fitted_text.h"
#include "view/gloomcap.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/messages.h"
#include "view/result_screens.h"
#include "view/shopkeeper_screen.h"
#include "world/backpack.h"
#include "world/berries.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/drinks.h"
#include "world/places.h"
#include "world/shopkeeper.h"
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

// The speech bubble: over his head at this world height where the view has room for it.
constexpr double BUBBLE_TOP = 3326;
constexpr double BUBBLE_HEIGHT = 30;
constexpr double BUBBLE_PADDING = 20;
constexpr double BUBBLE_CLEARANCE = 8;
// The tail's middle stays this far in from the bubble's ends, clear of its round corners.
constexpr double BUBBLE_TAIL_IN = 14;
// Below the bubble's top, where its tail points.
constexpr double BUBBLE_TAIL_TIP = 38;

// The world's labels, in world units: each text's box is centred on its point.
constexpr PlatedText PLAIN_LABEL{14, 1, true, 0};
constexpr PlatedText TAG{14, 1, false, 0.55f};
constexpr lg::Colour LABEL_WHITE{1, 1, 1, 1};
constexpr lg::Colour PROMPT_YELLOW{1, 0.9f, 0.4f, 1};
constexpr lg::Colour STATION_SCREEN_GREEN{0.4f, 1, 0.6f, 1};
constexpr double LABEL_WITHIN = 45;
constexpr double ITEM_LABEL_RISE = 56;
constexpr double ITEM_LABEL_BOX = 240;
constexpr double BERRY_PROMPT_BOX = 200;
constexpr double TAG_BOX = 200;
constexpr double TAG_RISE = 64;
constexpr double STALL_PROMPT_TOP = 3552;
// Both callers of the talk test ask with this range.
constexpr double TALK_PROMPT_RANGE = 80;
constexpr double STATION_SCREEN_TOP = -12;
constexpr double STATION_SCREEN_BOX = 60;
constexpr double STATION_LABEL_TOP = 48;
constexpr double STATION_PROMPT_TOP = 66;
constexpr double STATION_LABEL_BOX = 140;
constexpr double STATION_PROMPT_REACH = 85;
// Its labels reach this far from its middle.
constexpr double STATION_MARGIN = 120;
// Between two labels stacked on each other, or a label and the hero's cap.
constexpr double LABEL_GAP = 2;

// Reused every frame, so a steady frame does not allocate.
std::vector<std::shared_ptr<Item>> stationPicks;
std::array<double, 3> stationQualities;
std::string hintText;

bool isNight() { return timeOfDay.phase == "night"; }

bool nearTent() { return player && distanceBetween(player->x, player->y, TENT.x, TENT.y) < TENT_REACH; }

// The backpack shows the message in its own line; the HUD's copy would stick out beside
// it. The brew result covers it, so the pause's footer over a result need not make room.
bool messageShown() { return messageTimer > 0 && gameState != "pack" && !brewResultShown(); }

// The bottom of a notice's text, a little above its plate's.
double textBottom(const PlatedLine& line) { return line.plate.y + line.plate.h - PLATE_TOP_PAD; }

// Opacity of a notice: full until its last second, then fading out.
float noticeAlpha(double timer) { return float(std::min(timer, 1.0)); }

Rect shifted(Rect r, double dx, double dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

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
  at.coopBox = {};
  at.chatBox.reset();
  if (coopRole.empty()) return;
  // A long host name wraps onto more rows; the box grows down with them.
  lg::Font& font = *uiFont(11);
  double rows = wrappedHeight(font, coopStatusText(), COOP_WIDTH - 2 * COOP_TEXT_INSET) - COOP_BOX_ROWS * font.lineHeight();
  at.coopBox = {at.hud.right - 3, at.hud.coopTop, COOP_WIDTH + 6, COOP_BOX_HEIGHT + std::max(rows, 0.0)};
  at.coopText = {at.hud.right + COOP_TEXT_INSET, at.hud.coopTop + COOP_TEXT_DROP, COOP_WIDTH - 2 * COOP_TEXT_INSET, 0};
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
  placeToastCards(at.topNoticesBottom, at.cards);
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

// The notices' plates that hide what is under them, the HUD's boxes and the achievement
// cards: besides the notices, the hint line, the top bar, the clock, the minimap, the bars,
// the co-op box, the chat and the cards.
constexpr size_t HUD_BOXES = 7 + SHOWN_TOASTS;

template <class Visit>
bool anyHudPlace(const Visit& meets) {
  const FrameLayout& at = frameLayout;
  for (size_t i = 0; i < at.noticeCount; i++) {
    if (at.noticeShown[i] && at.notices[i].colour.a >= NOTICE_SEEN && meets(at.notices[i].plate)) return true;
  }
  if (at.hintsShown && meets(at.hints.plate)) return true;
  if (meets(Rect{0, 0, virtualWidth, HUD_TOP_BAR_HEIGHT}) || meets(at.hud.clockBox)) return true;
  if (settings.minimap && meets(Rect{at.hud.minimap.x - 3, at.hud.minimap.y - 3, COLUMN_BOX_WIDTH, at.hud.minimap.h + 6}))
    return true;
  if ((staminaBarShown() || isBlueTeaActive()) && meets(at.hud.barBox)) return true;
  if (!coopRole.empty() && meets(at.coopBox)) return true;
  if (at.chatShown && meets(*at.chatBox)) return true;
  return std::any_of(at.cards.begin(), at.cards.end(), [&](const ToastCard& card) { return meets(card.room); });
}

// The stall's sign is painted with the world, under the HUD: where a box of the HUD, a
// notice, a card or an overlay screen stands over its words, they give way rather than
// read at 2:1 through it.
void layOutStallSign() {
  lg::Font& font = *uiFont(STALL_SIGN_FONT);
  double w = font.getWidth(STALL_SIGN);
  Rect words{STALL.x - w / 2 - std::floor(cameraX), STALL_SIGN_TOP - std::floor(cameraY), w, font.lineHeight()};
  frameLayout.stallSignShown = !anyHudPlace([&](const Rect& r) { return rectsOverlap(r, words); }) && !claimed(words);
}

// Over his head where the view has room for it; else moved down below the HUD's top bar,
// and in from the view's left edge and the HUD's right-hand column, so his words read from
// anywhere in his talk range. It moves down under the notices and boxes it would stand under.
void layOutSpeechBubble() {
  FrameLayout& at = frameLayout;
  at.bubble.reset();
  if (gameState != "vezuv" && shopkeeperSpeechTimer <= 0) return;
  // Walked away from the stall, his last words stay with it.
  if (!isOnScreen(STALL.x, STALL.y, STALL_MARGIN)) return;
  double w = uiFont(14)->getWidth(shopkeeperSpeech) + BUBBLE_PADDING;
  double viewLeft = std::floor(cameraX);
  double viewTop = std::floor(cameraY);
  double top = std::max(BUBBLE_TOP, viewTop + HUD_TOP_BAR_HEIGHT + BUBBLE_CLEARANCE);
  double rightmost = viewLeft + hudLayout().right - BUBBLE_CLEARANCE - w;
  double left = std::max(viewLeft + BUBBLE_CLEARANCE, std::min(STALL.x - w / 2, rightmost));
  Rect onScreen{left - viewLeft, top - viewTop, w, BUBBLE_HEIGHT};
  // Each pass moves it under what it met; a pass that meets nothing leaves it there.
  for (size_t pass = 0; pass <= at.noticeCount + HUD_BOXES; pass++) {
    bool moved = anyHudPlace([&](const Rect& r) {
      if (!rectsOverlap(r, onScreen)) return false;
      onScreen.y = r.y + r.h + NOTICE_CLEARANCE;
      return true;
    });
    if (!moved) break;
  }
  top = viewTop + onScreen.y;
  double tailX = std::min(std::max(STALL.x, left + BUBBLE_TAIL_IN), left + w - BUBBLE_TAIL_IN);
  double alpha = gameState == "vezuv" ? 1 : std::min(shopkeeperSpeechTimer, 1.0);
  at.bubble = SpeechBubble{{left, top, w, BUBBLE_HEIGHT}, tailX, top + BUBBLE_TAIL_TIP, alpha};
}

Rect bubbleRoom(const SpeechBubble& bubble) {
  return {bubble.body.x, bubble.body.y, bubble.body.w, bubble.tipY - bubble.body.y};
}

WorldLabel& nextLabel() {
  FrameLayout& at = frameLayout;
  if (at.labelCount == at.labels.size()) at.labels.emplace_back();
  return at.labels[at.labelCount++];
}

void addLabel(std::string_view text, const PlatedText& style, double centreX, double top, double box,
              lg::Colour colour) {
  WorldLabel& label = nextLabel();
  label.text.assign(text);
  label.line = layOutPlated(label.text, style, {centreX - box / 2, top, box, 0}, colour);
  label.shown = true;
}

// A white tag on its plate, centred on x. A text wider than the usual box is centred on
// its plate instead, so it never wraps.
void addTag(std::string_view text, double x, double top) {
  double box = std::max(TAG_BOX, double(uiFont(14)->getWidth(text)));
  addLabel(text, TAG, x, top, box, LABEL_WHITE);
}

void addStallPrompt() {
  if (gameState != "play" || !isOnScreen(STALL.x, STALL.y, STALL_MARGIN) || !isNearShopkeeper(TALK_PROMPT_RANGE))
    return;
  // The hero stands right under it at the talk point: white letters over the hero's pale
  // face would be lost without the plate.
  addTag("Uncle Vezuv  [E]", STALL.x, STALL_PROMPT_TOP);
}

void addStationLabels() {
  collectBrewPicks(stationPicks);
  size_t count = std::min(stationPicks.size(), stationQualities.size());
  for (size_t i = 0; i < count; i++) stationQualities[i] = stationPicks[i]->q;
  std::string recipe = recipeOfPicks(stationPicks);
  const DrinkFamily* family = recipe.empty() ? nullptr : &drinkFamilyRecord(recipe);
  frameLayout.stationFamily = family;
  if (!isOnScreen(HOME.x, HOME.y, STATION_MARGIN)) return;
  addLabel(brewStationScreenText(std::span<const double>(stationQualities.data(), count)), PLAIN_LABEL, HOME.x,
           HOME.y + STATION_SCREEN_TOP, STATION_SCREEN_BOX, STATION_SCREEN_GREEN);
  addLabel("BREW STATION", PLAIN_LABEL, HOME.x, HOME.y + STATION_LABEL_TOP, STATION_LABEL_BOX, LABEL_WHITE);
  if (distanceBetween(player->x, player->y, HOME.x, HOME.y) >= STATION_PROMPT_REACH) return;
  addLabel(brewStationPrompt(stationPicks.size(), family), PLAIN_LABEL, HOME.x, HOME.y + STATION_PROMPT_TOP,
           STATION_LABEL_BOX, PROMPT_YELLOW);
}

// The items in reach are named.
void addItemLabels() {
  for (const auto& item : worldItems) {
    if (!isOnScreen(item->x, item->y, ITEM_MARGIN)) continue;
    if (distanceBetween(player->x, player->y, item->x, item->y) >= LABEL_WITHIN) continue;
    std::string& text = keptText(itemDisplayName(*item)).append("  Q").append(numberToText(item->q));
    if (item->q >= LEGENDARY_QUALITY) text += " *LEGENDARY*";
    addLabel(text.append("  [E]"), PLAIN_LABEL, item->x, item->y - ITEM_LABEL_RISE, ITEM_LABEL_BOX, LABEL_WHITE);
  }
}

// Only the first ripe bush in reach is named.
void addBerryPrompt() {
  if (gameState != "play") return;
  for (const Bush& bush : bushes) {
    if (!isBushRipe(bush)) continue;
    if (distanceBetween(player->x, player->y, bush.x, bush.y) >= 20 * bush.s + 40) continue;
    if (!isOnScreen(bush.x, bush.y, ITEM_MARGIN)) continue;
    addLabel("Berries  [E]", PLAIN_LABEL, bush.x, bush.y - 30 * bush.s - 34, BERRY_PROMPT_BOX, LABEL_WHITE);
    return;
  }
}

void addNameTags() {
  for (const auto& [id, other] : remotePlayers) {
    if (!isOnScreen(other.shownX, other.shownY, PEER_MARGIN)) continue;
    addTag(other.hasName ? std::string_view(other.name) : "Friend", other.shownX, other.shownY - TAG_RISE);
  }
}

// What a label keeps clear of and stacks on: its plate, or the text alone without one.
Rect roomOf(const PlatedLine& line) {
  if (line.style.plateAlpha > 0) return line.plate;
  return {line.plate.x + PLATE_SIDE_PAD, line.plate.y + PLATE_TOP_PAD, line.plate.w - 2 * PLATE_SIDE_PAD,
          line.plate.h - 2 * PLATE_TOP_PAD};
}

void moveUp(PlatedLine& line, double dy) {
  line.box.y -= dy;
  line.plate.y -= dy;
}

// A label that meets the hero's cap or a label placed before it moves up above them;
// standing then where a notice, a HUD box, the bubble or an overlay screen is, it gives way.
void placeLabel(size_t k, const Rect& cap) {
  FrameLayout& at = frameLayout;
  PlatedLine& line = at.labels[k].line;
  // A label by the view's side edge is moved in, whole, so it stays on the screen.
  double viewLeft = std::floor(cameraX);
  Rect plate = line.plate;
  double shift = std::max(0.0, viewLeft - plate.x) - std::max(0.0, plate.x + plate.w - (viewLeft + virtualWidth));
  line.box.x += shift;
  line.plate.x += shift;
  for (size_t pass = 0; pass <= k + 1; pass++) {
    bool moved = false;
    auto above = [&](const Rect& obstacle) {
      Rect room = roomOf(line);
      if (!rectsOverlap(obstacle, room)) return;
      moveUp(line, room.y + room.h - obstacle.y + LABEL_GAP);
      moved = true;
    };
    above(cap);
    for (size_t i = 0; i < k; i++) {
      if (at.labels[i].shown) above(roomOf(at.labels[i].line));
    }
    if (!moved) break;
  }
  Rect room = roomOf(line);
  Rect onScreen = shifted(room, -std::floor(cameraX), -std::floor(cameraY));
  bool givesWay = anyHudPlace([&](const Rect& r) { return rectsOverlap(r, onScreen); }) || claimed(onScreen) ||
                  (at.bubble && rectsOverlap(bubbleRoom(*at.bubble), room));
  at.labels[k].shown = !givesWay;
}

// What the player reads to act comes first: the talk and brew prompts, the station and
// the items; the name tags stack over them.
void layOutLabels() {
  FrameLayout& at = frameLayout;
  at.labelCount = 0;
  addStallPrompt();
  addStationLabels();
  addItemLabels();
  addBerryPrompt();
  addNameTags();
  Rect cap = shifted(GLOOMCAP_HEAD, player->x, player->y);
  for (size_t k = 0; k < at.labelCount; k++) {
    // Added labels may have moved the buffers, so each line reads its text from here.
    at.labels[k].line.text = at.labels[k].text;
    placeLabel(k, cap);
  }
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
  layOutHudBoxes();
  layOutHints();
  layOutNotices();
  layOutClaims(menuRows);
  layOutToastCards();
  dropClaimedNotices();
  layOutStallSign();
  layOutWorldLabels();
}

void layOutWorldLabels() {
  // Without a hero there is no world drawn to label.
  if (!player) {
    frameLayout.bubble.reset();
    frameLayout.labelCount = 0;
    return;
  }
  layOutSpeechBubble();
  layOutLabels();
}
