#include "view/world_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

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
#include "view/label_placement.h"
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
constexpr PlatedText TAG{14, 1, false, 0.55f, true};
constexpr lg::Colour LABEL_WHITE{1, 1, 1, 1};
constexpr lg::Colour PROMPT_YELLOW{1, 0.9f, 0.4f, 1};
constexpr lg::Colour STATION_SCREEN_GREEN{0.4f, 1, 0.6f, 1};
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

// The bubble as drawn.
constexpr double BUBBLE_CORNER = 8;
constexpr double BUBBLE_TAIL_HALF_WIDTH = 6;
// The tail starts just inside the bubble's bottom edge, so no seam shows between them.
constexpr double BUBBLE_TAIL_ROOT = 29;
constexpr double BUBBLE_TEXT_DROP = 6;

// Reused every frame, so a steady frame does not allocate.
std::array<double, 3> stationQualities;
// What is to be labelled with its distance from the hero, and the players on screen.
std::vector<std::pair<double, size_t>> nearest;
std::vector<const RemotePlayer*> shownPlayers;
// In world units: the HUD's places with the bubble, and the hero's cap.
std::vector<Rect> hudPlaces;
Rect heroCap{};
Rect view{};
std::vector<double> sideways;
std::vector<Rect> headsApart;

// Over his head where the view has room for it; else moved down below the HUD's top bar,
// and in from the view's left edge and the HUD's right-hand column, so his words read from
// anywhere in his talk range. It moves down under the notices and boxes it would stand
// under. Its tail points at him while its tip stays on him, no lower than his middle; moved
// further down or away to the side, it has none, as it would point at someone else.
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
  double tipY = top + BUBBLE_TAIL_TIP;
  bool overHim = left + BUBBLE_TAIL_IN <= STALL.x && STALL.x <= left + w - BUBBLE_TAIL_IN && tipY <= SHOPKEEPER_FIGURE.y;
  double alpha = gameState == "vezuv" ? 1 : std::min(shopkeeperSpeechTimer, 1.0);
  at.bubble = SpeechBubble{{left, top, w, BUBBLE_HEIGHT}, overHim ? std::optional(STALL.x) : std::nullopt, tipY, alpha};
}

// The bubble with its tail, if it has one.
Rect bubbleRoom(const SpeechBubble& bubble) {
  double bottom = bubble.tailX ? bubble.tipY : bubble.body.y + bubble.body.h;
  return {bubble.body.x, bubble.body.y, bubble.body.w, bottom - bubble.body.y};
}

WorldLabel& addLabel(std::string_view text, const PlatedText& style, double centreX, double top, double box,
                     lg::Colour colour) {
  WorldLabels& at = worldLabels;
  if (at.count == at.labels.size()) at.labels.emplace_back();
  WorldLabel& label = at.labels[at.count++];
  label.text.assign(text);
  label.line = layOutPlated(label.text, style, {centreX - box / 2, top, box, 0}, colour);
  label.owner.reset();
  label.shown = true;
  return label;
}

// A white tag on its plate, centred on x. A text wider than the usual box widens it, so
// it is never shrunk.
WorldLabel& addTag(std::string_view text, double x, double top) {
  return addLabel(text, TAG, x, top, TAG_BOX, LABEL_WHITE);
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

// Sorts the gathered (distance, index) pairs nearest first; the list order breaks ties.
void sortNearestFirst() { std::sort(nearest.begin(), nearest.end()); }

// Whether a point is plainly farther from the hero than the reach along one axis: a test
// cheaper than the distance, made first, as nearly everything in the world is far off.
bool plainlyOutOfReach(double x, double y, double reach) {
  return std::abs(x - player->x) >= reach || std::abs(y - player->y) >= reach;
}

// The items in reach are named, the nearest first: it is the one the action key takes.
void addItemLabels() {
  nearest.clear();
  for (size_t i = 0; i < worldItems.size(); i++) {
    const Item& item = *worldItems[i];
    if (plainlyOutOfReach(item.x, item.y, PICK_UP_REACH) || !isOnScreen(item.x, item.y, ITEM_MARGIN)) continue;
    double d = distanceBetween(player->x, player->y, item.x, item.y);
    if (d < PICK_UP_REACH) nearest.emplace_back(d, i);
  }
  sortNearestFirst();
  for (const auto& [d, i] : nearest) {
    const Item& item = *worldItems[i];
    std::string& text = keptText(itemDisplayName(item)).append("  Q").append(numberToText(item.q));
    if (item.q >= LEGENDARY_QUALITY) text += " *LEGENDARY*";
    addLabel(text.append("  [E]"), PLAIN_LABEL, item.x, item.y - ITEM_LABEL_RISE, ITEM_LABEL_BOX, LABEL_WHITE);
  }
}

// Only the first ripe bush in reach is named.
void addBerryPrompt() {
  if (gameState != "play") return;
  for (const Bush& bush : bushes) {
    double reach = 20 * bush.s + 40;
    if (plainlyOutOfReach(bush.x, bush.y, reach) || !isBushRipe(bush)) continue;
    if (distanceBetween(player->x, player->y, bush.x, bush.y) >= reach) continue;
    if (!isOnScreen(bush.x, bush.y, ITEM_MARGIN)) continue;
    addLabel("Berries  [E]", PLAIN_LABEL, bush.x, bush.y - 30 * bush.s - 34, BERRY_PROMPT_BOX, LABEL_WHITE);
    return;
  }
}

// The nearest players' tags first: where the tags cannot all stand over their owners, the
// farther ones give way.
void addNameTags() {
  nearest.clear();
  shownPlayers.clear();
  for (const auto& [id, other] : remotePlayers) {
    if (!isOnScreen(other.shownX, other.shownY, PEER_MARGIN)) continue;
    nearest.emplace_back(distanceBetween(player->x, player->y, other.shownX, other.shownY), shownPlayers.size());
    shownPlayers.push_back(&other);
  }
  sortNearestFirst();
  for (const auto& [d, i] : nearest) {
    const RemotePlayer& other = *shownPlayers[i];
    WorldLabel& tag = addTag(other.hasName ? std::string_view(other.name) : "Friend", other.shownX, other.shownY - TAG_RISE);
    tag.owner = Place{other.shownX, other.shownY};
  }
}

// What a label keeps clear of: its plate, or the text alone without one.
Rect roomOf(const PlatedLine& line) {
  if (line.style.plateAlpha > 0) return line.plate;
  return {line.plate.x + PLATE_SIDE_PAD, line.plate.y + PLATE_TOP_PAD, line.plate.w - 2 * PLATE_SIDE_PAD,
          line.plate.h - 2 * PLATE_TOP_PAD};
}

void moveBy(PlatedLine& line, double dx, double dy) {
  line.box = shifted(line.box, dx, dy);
  line.plate = shifted(line.plate, dx, dy);
}

// Where a name tag may stand beside its home: there, and moved sideways just clear of each
// HUD place it meets while it still stands over its owner, the nearest first.
void sidewaysFromHud(const Rect& room, double ownerX) {
  sideways.clear();
  sideways.push_back(0);
  for (const Rect& place : hudPlaces) {
    if (!rectsOverlap(place, room)) continue;
    for (double dx : {place.x - LABEL_GAP - (room.x + room.w), place.x + place.w + LABEL_GAP - room.x}) {
      if (room.x + dx <= ownerX && ownerX <= room.x + room.w + dx) sideways.push_back(dx);
    }
  }
  std::sort(sideways.begin() + 1, sideways.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
}

// The heads a tag keeps off, the hero's cap first: those of the figures that do not stand
// with its owner, as a name across one of them reads as that figure's.
void gatherHeadsApartFrom(const Rect& ownerHead) {
  headsApart.clear();
  headsApart.push_back(heroCap);
  for (const RemotePlayer* other : shownPlayers) {
    Rect head = shifted(GLOOMCAP_HEAD, other->shownX, other->shownY);
    if (!rectsOverlap(head, ownerHead)) headsApart.push_back(head);
  }
}

// A name tag stands over its owner's head: from its home it moves down by at most its
// height, or up until it stands a tag's height over the owner's cap, and sideways clear of
// a HUD box it meets rather than hide a name, but never onto the head of a figure apart
// from its owner. It keeps off the hero's cap where it can; with the hero on its owner's
// spot it may stand on it after all, as that cap is where its owner's is too.
bool placeTag(PlatedLine& line, const Place& owner) {
  Rect room = roomOf(line);
  Rect ownerHead = shifted(GLOOMCAP_HEAD, owner.x, owner.y);
  // Moved in from the view's edge past its owner, or over an owner whose head is out of
  // view, a tag would name nobody on the screen, or the figure under it instead.
  if (owner.x < room.x || room.x + room.w < owner.x || !rectsOverlap(ownerHead, view)) return false;
  double height = room.h + LABEL_GAP;
  double overHead = ownerHead.y - height;
  Allowance allowance{std::max(room.y + room.h - overHead, height), height};
  sidewaysFromHud(room, owner.x);
  gatherHeadsApartFrom(ownerHead);
  std::span<const Rect> heads(headsApart);
  bool heroWithOwner = rectsOverlap(heroCap, ownerHead);
  for (std::span<const Rect> clearOf : {heads, heads.subspan(1)}) {
    for (double dx : sideways) {
      std::optional<double> dy = placeRoom(shifted(room, dx, 0), allowance, clearOf);
      if (!dy) continue;
      moveBy(line, dx, *dy);
      return true;
    }
    if (!heroWithOwner) break;
  }
  return false;
}

// Any other label stands over what it names, lifted over the hero's cap when it would
// stand on it, and moves from there by at most its own height up or half of it down.
bool placeOther(PlatedLine& line) {
  Rect room = roomOf(line);
  if (rectsOverlap(room, heroCap)) moveBy(line, 0, heroCap.y - LABEL_GAP - (room.y + room.h));
  room = roomOf(line);
  double height = room.h + LABEL_GAP;
  std::optional<double> dy = placeRoom(room, {height, height / 2}, {&heroCap, 1});
  if (dy) moveBy(line, 0, *dy);
  return dy.has_value();
}

// A label by the view's side edge is moved in, whole, so it stays on the screen; with no
// room where it may stand, it gives way.
void placeLabel(WorldLabel& label) {
  PlatedLine& line = label.line;
  double viewLeft = std::floor(cameraX);
  Rect room = roomOf(line);
  moveBy(line, std::max(0.0, viewLeft - room.x) - std::max(0.0, room.x + room.w - (viewLeft + virtualWidth)), 0);
  label.shown = label.owner ? placeTag(line, *label.owner) : placeOther(line);
}

// Everything a label keeps clear of, in world units: the hero's cap, the HUD, the bubble
// and what the overlay screens claim.
void fixPlaces() {
  double viewLeft = std::floor(cameraX);
  double viewTop = std::floor(cameraY);
  view = {viewLeft, viewTop, virtualWidth, virtualHeight};
  beginPlacing(view);
  heroCap = shifted(GLOOMCAP_HEAD, player->x, player->y);
  hudPlaces.clear();
  for (const Rect& place : frameLayout.hudPlaces) hudPlaces.push_back(shifted(place, viewLeft, viewTop));
  if (worldLabels.bubble) hudPlaces.push_back(bubbleRoom(*worldLabels.bubble));
  for (const Rect& place : hudPlaces) keepClearOf(place);
  for (const Rect& claim : frameLayout.claims) keepClearOf(shifted(claim, viewLeft, viewTop));
}

// The stall's sign is painted with the world, under the HUD: where a box of the HUD, a
// notice, a card, an overlay screen, his bubble or a label stands over its words, they give
// way rather than read at 2:1 through it, or across a friend's name.
void layOutStallSign() {
  WorldLabels& at = worldLabels;
  at.stallSign.reset();
  if (!isOnScreen(STALL.x, STALL.y, STALL_MARGIN)) return;
  lg::Font& font = *uiFont(STALL_SIGN_FONT);
  double w = font.getWidth(STALL_SIGN);
  Rect words{STALL.x - w / 2, STALL_SIGN_TOP, w, font.lineHeight()};
  auto meets = [&](const Rect& place) { return rectsOverlap(place, words); };
  bool covered = std::any_of(hudPlaces.begin(), hudPlaces.end(), meets);
  for (const Rect& claim : frameLayout.claims) covered = covered || meets(shifted(claim, view.x, view.y));
  for (size_t k = 0; k < at.count; k++) covered = covered || (at.labels[k].shown && meets(roomOf(at.labels[k].line)));
  if (!covered) at.stallSign = words;
}

// What the player reads to act comes first: the talk and brew prompts, the station and
// the items; then the name tags.
void layOutLabels() {
  WorldLabels& at = worldLabels;
  at.count = 0;
  addStallPrompt();
  addStationLabels();
  addItemLabels();
  addBerryPrompt();
  addNameTags();
  fixPlaces();
  for (size_t k = 0; k < at.count; k++) {
    // Added labels may have moved the buffers, so each line reads its text from here.
    at.labels[k].line.text = at.labels[k].text;
    placeLabel(at.labels[k]);
  }
  layOutStallSign();
}

// Fully shown while his screen is open; afterwards the last line fades over its last second.
void drawSpeechBubble(const SpeechBubble& bubble) {
  auto [left, top, w, h] = bubble.body;
  double a = bubble.alpha;
  lg::setColor(1, 1, 1, 0.95 * a);
  lg::roundedRectangle(lg::FILL, left, top, w, h, BUBBLE_CORNER, BUBBLE_CORNER);
  if (bubble.tailX) {
    double root = top + BUBBLE_TAIL_ROOT;
    double x = *bubble.tailX;
    lg::triangle(lg::FILL, x - BUBBLE_TAIL_HALF_WIDTH, root, x + BUBBLE_TAIL_HALF_WIDTH, root, x, bubble.tipY);
  }
  useUiFont(14);
  lg::setColor(0.25f, 0.12f, 0.05f, a);
  lg::printWrapped(shopkeeperSpeech, left, top + BUBBLE_TEXT_DROP, w, 1);
}

}  // namespace

void layOutWorldLabels() {
  if (!player) {
    worldLabels.bubble.reset();
    worldLabels.stallSign.reset();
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
