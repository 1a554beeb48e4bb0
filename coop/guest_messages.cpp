#include "coop/guest_messages.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "coop/chat.h"
#include "coop/message_fields.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/backpack.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/drinks.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/story.h"
#include "world/value_fields.h"
#include "world/weather.h"

namespace {

// Later into the night than this, a guest counts as having stayed up all of it.
constexpr double OWL_SECONDS = 597;
// Above this a weather is strong enough to count as seen.
constexpr double FELT = 0.6;
constexpr double ARRIVAL_SPREAD = 60;
constexpr double WEATHER_DURATION_WHILE_GUEST = 999;

// The host's records keep to the world whatever the host sent: the record readers keep
// places on the map and qualities within 0..100, and take a number that is not finite as
// absent, as in a save. An item of a kind the game does not make is no item: the recipe
// book and the brew screen know only the game's own.
std::shared_ptr<Item> itemFromHost(const Value& entry) {
  std::shared_ptr<Item> item = worldItemFromValue(entry);
  return isItemKind(item->kind) ? item : nullptr;
}

// A world as big as the host's at most: a host never keeps more, so what goes past it is
// a flood.
void addWorldItem(const Value& entry) {
  if (worldItems.size() >= WORLD_ITEMS_LIMIT) return;
  if (std::shared_ptr<Item> item = itemFromHost(entry)) worldItems.push_back(item);
}

// No more plants than a generated forest holds, as with the items: each frame draws every
// plant in view and tests the hero against every tree, so tens of thousands on one spot
// would stop the guest.
void addBush(const Value& entry) {
  if (bushes.size() < WORLD_BUSHES_LIMIT) bushes.push_back(bushFromValue(entry));
}

void addTree(const Value& entry) {
  if (trees.size() < WORLD_TREES_LIMIT) trees.push_back(treeFromValue(entry));
}

std::optional<double> finite(std::optional<double> number) {
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

std::string weatherKindFrom(const Value& field, const std::string& fallback) {
  std::string kind = textOr(field, fallback);
  bool known = std::find(WEATHER_KINDS.begin(), WEATHER_KINDS.end(), kind) != WEATHER_KINDS.end();
  return known ? kind : fallback;
}

void welcome(const Value& world) {
  if (!joiningCoop) return;
  worldItems.clear();
  bushes.clear();
  trees.clear();
  backpack.clear();
  forEachListEntry(world.getFieldC("items"), addWorldItem);
  forEachListEntry(world.getFieldC("bushes"), addBush);
  // The host sends its trees sorted by y; they are not sorted again.
  forEachListEntry(world.getFieldC("trees"), addTree);

  // Blue tea energy left over carries into the host's clock.
  double teaLeft = isBlueTeaActive() ? blueTeaEnd - worldClock() : 0;
  timeOfDay = TimeOfDay{"day", 0, 1};
  const Value& tod = world.getFieldC("tod");
  if (tod.kind == VALUE_TABLE) {
    timeOfDay.phase = phaseOr(tod.getFieldC("phase"), timeOfDay.phase);
    timeOfDay.t = secondsInPhase(numberIn(tod.getFieldC("t")).value_or(0));
    timeOfDay.day = dayFromOne(finite(numberIn(tod.getFieldC("day"))).value_or(1));
  }
  blueTeaEnd = teaLeft > 0 ? worldClock() + teaLeft : 0;

  // The guest's progress is its own, kept in its own save with its forest or without one.
  loadSavedProgress();

  LocalPlayer hero;
  hero.x = HERO_START.x + (std::floor(randomUnit() * (2 * ARRIVAL_SPREAD + 1)) - ARRIVAL_SPREAD);
  hero.y = HERO_START.y;
  player = hero;
  currentWeather = WeatherState{"clear", 0, WEATHER_DURATION_WHILE_GUEST, 0, ""};
  lanternOn = false;
  currentArea = 0;

  storyOverlay.reset();
  pendingStoryPages.reset();
  lastBrewQuality = 0;
  lastBrewName.clear();
  message.clear();
  messageTimer = 0;

  coopRole = "guest";
  joiningCoop = false;
  myPlayerId = numberIn(world.getFieldC("you")).value_or(-1);
  coopHostName = playerNameFrom(world.getFieldC("host"));
  remotePlayers.clear();
  if (discoverySocket != ENET_SOCKET_NULL) enet_socket_destroy(discoverySocket);
  discoverySocket = ENET_SOCKET_NULL;
  gameStarted = true;
  gameState = "play";
  showBanner("WELCOME!", "You joined " + coopHostName + "'s forest. Happy brewing together!");
}

void bye(const Value& message) { failCoop(statusTextFrom(message.getFieldC("why"), "The host closed the game.")); }

void updateOtherPlayer(double id, const Value& entry, double x, double y) {
  auto [it, created] = remotePlayers.try_emplace(id);
  RemotePlayer& other = it->second;
  // A newcomer is shown where it is, without sliding in.
  if (created) {
    other.shownX = x;
    other.shownY = y;
  }
  other.targetX = x;
  other.targetY = y;
  other.facing = facingOr(entry.getFieldC("d"), "");
  other.moving = isTruthy(entry.getFieldC("m"));
  other.lanternOn = isTruthy(entry.getFieldC("l"));
  const Value& name = entry.getFieldC("n");
  other.hasName = name.kind == VALUE_STRING;
  other.name = other.hasName ? playerNameFrom(name) : "";
  other.colour = numberIn(entry.getFieldC("c")).value_or(0);
  Outfit worn = outfitFromValues(entry.getFieldC("h"), entry.getFieldC("g"));
  other.hat = worn.hat;
  other.eyes = worn.eyes;
}

// A phase other than "day" and "night" leaves the guest's own. The morning banner names
// the day the clock now holds, not the host's number as sent.
void followClock(const Value& tod) {
  std::string phase = phaseOr(tod.getFieldC("phase"), timeOfDay.phase);
  const Value& sentDay = tod.getFieldC("day");
  double day = dayFromOne(finite(numberFrom(sentDay)).value_or(timeOfDay.day));
  if (phase == "day" && timeOfDay.phase == "night" && gameState != "sleep") {
    if (timeOfDay.t > OWL_SECONDS) {
      stats.owl = true;
      showBanner("A NEW DAY", "You stayed up all night. Dawn finally breaks!");
    } else {
      showBanner("GOOD MORNING!", "Someone slept in the tent. Day " + (numberIn(sentDay) ? numberToText(day) : "nil") +
                                      " begins.");
    }
  } else if (phase == "night" && timeOfDay.phase == "day") {
    showBanner("NIGHT FALLS", "It's pitch dark... go to your tent and sleep! (E)");
  }
  timeOfDay.phase = phase;
  timeOfDay.t = secondsInPhase(numberFrom(tod.getFieldC("t")).value_or(0));
  timeOfDay.day = day;
}

void followWeather(const Value& w) {
  WeatherState& weather = currentWeather;
  if (!settings.weather || w.kind != VALUE_TABLE) {
    weather.kind = "clear";
    weather.amount = 0;
    weather.pending.clear();
    return;
  }
  weather.kind = weatherKindFrom(w.getFieldC("k"), "clear");
  weather.amount = std::clamp(numberFrom(w.getFieldC("a")).value_or(0), 0.0, 1.0);
  weather.pending = weatherKindFrom(w.getFieldC("p"), "");
  if (weather.amount > FELT && weather.kind != "clear") stats.seen.insert(weather.kind);
}

void players(const Value& message) {
  std::set<double> seen;
  for (const auto& [key, entry] : message.getFieldC("pl").table()) {
    std::optional<double> id = numberIn(key);
    // Only the ids a game can hand out, so a host cannot make this copy track more players.
    if (!isWholeWithin(id, 0, HIGHEST_PLAYER_ID) || *id == myPlayerId || entry.kind != VALUE_TABLE) continue;
    std::optional<double> x = numberFrom(entry.getFieldC("x"));
    std::optional<double> y = numberFrom(entry.getFieldC("y"));
    if (!x || !y) continue;
    seen.insert(*id);
    updateOtherPlayer(*id, entry, std::clamp(*x, 0.0, WORLD_WIDTH), std::clamp(*y, 0.0, WORLD_HEIGHT));
  }
  std::erase_if(remotePlayers, [&](const auto& record) { return !seen.contains(record.first); });
  const Value& tod = message.getFieldC("tod");
  if (tod.kind == VALUE_TABLE) followClock(tod);
  followWeather(message.getFieldC("w"));
}

void add(const Value& message) {
  const Value& it = message.getFieldC("it");
  if (it.kind == VALUE_TABLE) addWorldItem(it);
}

void gone(const Value& message) {
  std::optional<double> id = numberIn(message.getFieldC("id"));
  if (!id) return;
  auto found = std::find_if(worldItems.begin(), worldItems.end(),
                            [&](const auto& item) { return item->hasId && item->id == *id; });
  if (found != worldItems.end()) worldItems.erase(found);
}

// A full backpack hands the item back, so it is never lost; an item of no kind of the
// game's is neither kept nor handed back. What goes back is the item as this copy knows
// it, the fields of its own record: whatever else the host's table carried, a host that
// sends a megabyte would get a megabyte back for every "got".
void got(const Value& message) {
  const Value& it = message.getFieldC("it");
  if (it.kind != VALUE_TABLE) return;
  std::shared_ptr<Item> item = itemFromHost(it);
  if (!item) return;
  if (backpack.size() < BACKPACK_CAPACITY) {
    takeHandedItem(item);
    return;
  }
  Value drop = newCoopMessage("drop");
  drop.set("it", itemToValue(*item));
  sendToHost(drop, false);
}

void missed(const Value&) { showError("Too slow! Someone else picked that one up."); }

void chat(const Value& message) {
  std::string text = chatTextFrom(message.getFieldC("s"));
  if (text.empty()) return;
  addChatLine(message.getFieldC("n"), numberFrom(message.getFieldC("c")).value_or(0), text);
  playSound("click", 0.6, 1);
}

struct HostMessage {
  std::string_view kind;
  void (*handle)(const Value&);
};

// Handled once this copy is a guest; "welcome" and "bye" come before that too.
constexpr HostMessage HOST_MESSAGES[] = {
    {"p", players}, {"add", add}, {"gone", gone}, {"got", got}, {"missed", missed}, {"chat", chat},
};

}  // namespace

void guestHandleMessage(const Value& message) {
  std::string kind = textOr(message.getFieldC("t"), "");
  if (kind == "welcome") {
    welcome(message);
    return;
  }
  if (kind == "bye") {
    bye(message);
    return;
  }
  if (coopRole.empty()) return;
  for (const HostMessage& handler : HOST_MESSAGES) {
    if (handler.kind == kind) handler.handle(message);
  }
}
