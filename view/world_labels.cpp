#include "view/world_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/value/value.h"
#include "view/brew_station.h"
#include "view/camera.h"
#include "view/frame_layout.h"
#include "view/gloomcap.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "world/backpack.h"
#include "world/berries.h"
#include "world/places.h"
#include "world/shopkeeper.h"
#include "world/state.h"

WorldLabels worldLabels;

namespace {

// The speech bubble: over his head at this world height where the view has room for it.
constexpr double BUBBLE_TOP = 3326;
constexpr double BUBBLE_HEIGHT = 30;
constexpr double BUBBLE_PADDING = 20;
constexpr double BUBBLE_CLEARANCE = 8;
// Moved down under a notice or a HUD box, it keeps this far below it.
constexpr double BUBBLE_CLEARANCE_BELOW = 10;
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

// The bubble as drawn.
constexpr double BUBBLE_CORNER = 8;
constexpr double BUBBLE_TAIL_HALF_WIDTH = 6;
// The tail starts just inside the bubble's bottom edge, so no seam shows between them.
constexpr double BUBBLE_TAIL_ROOT = 29;
constexpr double BUBBLE_TEXT_DROP = 6;

// Reused every frame, so a steady frame does not allocate.
std::array<double, 3> stationQualities;

Rect shifted(Rect r, double dx, double dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

// Over his head where the view has room for it; else moved down below the HUD's top bar,
// and in from the view's left edge and the HUD's right-hand column, so his words read from
// anywhere in his talk range. It moves down under the notices and boxes it would stand under.
void layOutSpeechBubble() {
  WorldLabels& at = worldLabels;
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
  const std::vector<Rect>& places = frameLayout.hudPlaces;
  for (size_t pass = 0; pass <= places.size(); pass++) {
    auto met = std::find_if(places.begin(), places.end(), [&](const Rect& r) { return rectsOverlap(r, onScreen); });
    if (met == places.end()) break;
    onScreen.y = met->y + met->h + BUBBLE_CLEARANCE_BELOW;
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
  WorldLabels& at = worldLabels;
  if (at.count == at.labels.size()) at.labels.emplace_back();
  return at.labels[at.count++];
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
  if (!isOnScreen(HOME.x, HOME.y, STATION_MARGIN)) return;
  const auto& picks = frameLayout.picks;
  const DrinkFamily* family = frameLayout.stationFamily;
  size_t count = std::min(picks.size(), stationQualities.size());
  for (size_t i = 0; i < count; i++) stationQualities[i] = picks[i]->q;
  addLabel(brewStationScreenText(std::span<const double>(stationQualities.data(), count)), PLAIN_LABEL, HOME.x,
           HOME.y + STATION_SCREEN_TOP, STATION_SCREEN_BOX, STATION_SCREEN_GREEN);
  addLabel("BREW STATION", PLAIN_LABEL, HOME.x, HOME.y + STATION_LABEL_TOP, STATION_LABEL_BOX, LABEL_WHITE);
  if (distanceBetween(player->x, player->y, HOME.x, HOME.y) >= STATION_PROMPT_REACH) return;
  addLabel(brewStationPrompt(picks.size(), family), PLAIN_LABEL, HOME.x, HOME.y + STATION_PROMPT_TOP,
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
  WorldLabels& at = worldLabels;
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
  const std::vector<Rect>& places = frameLayout.hudPlaces;
  bool givesWay = std::any_of(places.begin(), places.end(), [&](const Rect& r) { return rectsOverlap(r, onScreen); }) ||
                  claimed(onScreen) || (at.bubble && rectsOverlap(bubbleRoom(*at.bubble), room));
  at.labels[k].shown = !givesWay;
}

// What the player reads to act comes first: the talk and brew prompts, the station and
// the items; the name tags stack over them.
void layOutLabels() {
  WorldLabels& at = worldLabels;
  at.count = 0;
  addStallPrompt();
  addStationLabels();
  addItemLabels();
  addBerryPrompt();
  addNameTags();
  Rect cap = shifted(GLOOMCAP_HEAD, player->x, player->y);
  for (size_t k = 0; k < at.count; k++) {
    // Added labels may have moved the buffers, so each line reads its text from here.
    at.labels[k].line.text = at.labels[k].text;
    placeLabel(k, cap);
  }
}

// Fully shown while his screen is open; afterwards the last line fades over its last second.
void drawSpeechBubble(const SpeechBubble& bubble) {
  auto [left, top, w, h] = bubble.body;
  double a = bubble.alpha;
  lg::setColor(1, 1, 1, 0.95 * a);
  lg::roundedRectangle(lg::FILL, left, top, w, h, BUBBLE_CORNER, BUBBLE_CORNER);
  double root = top + BUBBLE_TAIL_ROOT;
  lg::triangle(lg::FILL, bubble.tailX - BUBBLE_TAIL_HALF_WIDTH, root, bubble.tailX + BUBBLE_TAIL_HALF_WIDTH, root,
               bubble.tailX, bubble.tipY);
  useUiFont(14);
  lg::setColor(0.25f, 0.12f, 0.05f, a);
  lg::printWrapped(shopkeeperSpeech, left, top + BUBBLE_TEXT_DROP, w, 1);
}

}  // namespace

void layOutWorldLabels() {
  if (!player) {
    worldLabels.bubble.reset();
    worldLabels.count = 0;
    return;
  }
  layOutSpeechBubble();
  layOutLabels();
}

void drawWorldLabels() {
  const WorldLabels& at = worldLabels;
  lg::push();
  lg::translate(float(-std::floor(cameraX)), float(-std::floor(cameraY)));
  if (at.bubble) drawSpeechBubble(*at.bubble);
  for (size_t k = 0; k < at.count; k++) {
    if (at.labels[k].shown) drawPlated(at.labels[k].line);
  }
  lg::pop();
}
