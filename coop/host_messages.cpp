/*
 * Applies what guests send to the host's own world and tells the guests the outcome.
 * hostHandleMessage derives the player id from the connection, lets "hi" through to sayHi, and
 * looks up any other kind in GUEST_REQUESTS once remotePlayers has a record for that id. sayHi
 * creates that record, so it has to come first. The handlers then work on the shared worldItems,
 * timeOfDay and remotePlayers, and take a guest's identity from its record, not from the message.
 */
#include "coop/host_messages.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "coop/chat.h"
#include "coop/guest_allowance.h"
#include "coop/message_fields.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/cap_colours.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/drinks.h"
#include "world/generation.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/value_fields.h"

namespace {

constexpr const char* WRONG_VERSION_TEXT = "Your game is a different version from the host's. Update both copies!";
constexpr double REGROW_LIMIT = 299;
constexpr double EDGE = 30;

// The player is a reference into remotePlayers, so handlers change the stored record directly. It
// is built for one message and must not outlive the record.
struct Sender {
  ENetPeer* peer;
  RemotePlayer& player;
};

// Callers dereference the same number right after a true result, so an absent number has to count
// as not chosen.
bool isChosenColour(const Value& field) { return isWholeWithin(numberFrom(field), 1, CAP_COLOUR_NAMES.size()); }

void sayHi(ENetPeer* peer, double id, const Value& message) {
  const Value& version = message.getFieldC("v");
  // The version must be a number; the same digits sent as text are turned away. This comes before
  // allowWorldResend, so a mismatch does not use up the world's gap.
  if (version.kind != VALUE_NUMBER || version.number != PROTOCOL_VERSION) {
    Value bye = newCoopMessage("bye");
    bye.set("why", textValue(WRONG_VERSION_TEXT));
    sendToPeer(peer, bye, false);
    // The later form of disconnect waits until queued packets have gone out; an immediate one
    // could lose the "bye" and its reason.
    enet_peer_disconnect_later(peer, 0);
    return;
  }
  // The world is the biggest thing the host sends; a connection asking again and again
  // gets it once per gap and its "hi"s in between are ignored.
  if (!allowWorldResend(peer)) return;
  const Value& chosen = message.getFieldC("col");
  // A missing, fractional or out-of-range colour becomes 1, and the welcome sends the settled
  // value back.
  double colour = isChosenColour(chosen) ? *numberFrom(chosen) : 1;
  RemotePlayer guest;
  guest.peer = peer;
  guest.name = playerNameFrom(message.getFieldC("n"));
  guest.facing = "down";
  guest.hasName = true;
  // Shown and target places start equal, so the newcomer does not slide in from elsewhere.
  guest.shownX = guest.targetX = HERO_START.x;
  guest.shownY = guest.targetY = HERO_START.y;
  guest.colour = colour;
  // The whole record is replaced, so a repeated "hi" that passes the gap also puts the guest back
  // at the start place. From here on the guest's other messages are accepted and
  // cutSilentConnections leaves it alone.
  remotePlayers[id] = guest;

  Value welcome = newCoopMessage("welcome");
  welcome.set("you", numberValue(id));
  welcome.set("col", numberValue(colour));
  welcome.set("host", textValue(playerName));
  welcome.set("items", itemListToValue(worldItems));
  welcome.set("bushes", bushesToValue());
  // The guest keeps the trees in the order they arrive and relies on them being sorted by y.
  welcome.set("trees", treesToValue());
  welcome.set("tod", timeOfDayToValue());
  sendToPeer(peer, welcome, false);
  showMessage(guest.name + " joined your forest!");
  playSound("ach", 0.6, 1);
}

// Facing, movement, lantern, hat and eyes are overwritten by every report, while place, colour and
// name keep their old values when the message brings no usable ones.
void reportState(const Sender& sender, const Value& message) {
  RemotePlayer& guest = sender.player;
  std::optional<double> x = numberFrom(message.getFieldC("x"));
  std::optional<double> y = numberFrom(message.getFieldC("y"));
  // Both coordinates are needed; with one missing the old target stays whole, so no half-updated
  // place appears.
  if (x && y) {
    guest.targetX = std::clamp(*x, 0.0, WORLD_WIDTH);
    guest.targetY = std::clamp(*y, 0.0, WORLD_HEIGHT);
  }
  guest.facing = facingOr(message.getFieldC("d"), "down");
  const Value& moving = message.getFieldC("m");
  guest.moving = moving.kind == VALUE_BOOLEAN && moving.boolean;
  const Value& lantern = message.getFieldC("l");
  guest.lanternOn = lantern.kind == VALUE_BOOLEAN && lantern.boolean;
  if (isChosenColour(message.getFieldC("c"))) guest.colour = *numberFrom(message.getFieldC("c"));
  const Value& name = message.getFieldC("n");
  // Nil and false mean no name was sent; any other value goes through playerNameFrom.
  if (name.kind != VALUE_NIL && !(name.kind == VALUE_BOOLEAN && !name.boolean)) guest.name = playerNameFrom(name);
  Outfit worn = outfitFromValues(message.getFieldC("h"), message.getFieldC("g"));
  guest.hat = worn.hat;
  guest.eyes = worn.eyes;
}

// The host's list decides who gets an item. When two guests ask for the same id, the first request
// removes it and the second finds nothing and is answered "missed", as is a request without a
// usable id.
void take(const Sender& sender, const Value& message) {
  std::optional<double> id = numberFrom(message.getFieldC("id"));
  auto found = std::find_if(worldItems.begin(), worldItems.end(),
                            [&](const auto& item) { return id && item->hasId && item->id == *id; });
  if (found == worldItems.end()) {
    sendToPeer(sender.peer, newCoopMessage("missed"), false);
    return;
  }
  // This copy of the pointer keeps the item alive after the erase, as its fields are still needed
  // for both messages.
  std::shared_ptr<Item> item = *found;
  worldItems.erase(found);
  if (item->blue) storyFlags["bluefound"] = true;
  Value got = newCoopMessage("got");
  got.set("it", itemToValue(*item));
  sendToPeer(sender.peer, got, false);
  Value gone = newCoopMessage("gone");
  gone.set("id", numberValue(item->id));
  broadcastToGuests(gone, false);
}

// Only what a guest can have picked: no berries, no drinks.
bool isDroppableKind(const Value& kind) {
  // The family check comes first so that the record is looked up only for a kind known to have
  // one.
  return kind.kind == VALUE_STRING && isDrinkFamilyKind(kind.string) && !drinkFamilyRecord(kind.string).secret;
}

void drop(const Sender&, const Value& message) {
  const Value& it = message.getFieldC("it");
  std::optional<double> q = numberFrom(it.getFieldC("q"));
  std::optional<double> x = numberFrom(it.getFieldC("x"));
  std::optional<double> y = numberFrom(it.getFieldC("y"));
  const Value& kind = it.getFieldC("kind");
  if (it.kind != VALUE_TABLE || !q || !x || !y || !isDroppableKind(kind)) return;
  // Honest drops only hand back what was picked; the cap keeps a flood from filling memory.
  if (worldItems.size() >= WORLD_ITEMS_LIMIT) return;
  // A fresh item is filled from checked fields only, so anything else in the guest's table, its id
  // included, is left behind.
  auto item = std::make_shared<Item>();
  item->kind = kind.string;
  const Value& blue = it.getFieldC("blue");
  // Blue holds only for tea; the flag on another kind is ignored.
  item->blue = blue.kind == VALUE_BOOLEAN && blue.boolean && item->kind == "tea";
  // Quality is cut to a whole number, 87.9 to 87, and a place at x 5 moves to 30, off the map's
  // edge.
  item->q = keptWithin(std::floor(*q), 0.0, 100.0);
  item->x = std::clamp(*x, EDGE, WORLD_WIDTH - EDGE);
  item->y = std::clamp(*y, EDGE, WORLD_HEIGHT - EDGE);
  worldItems.push_back(item);
  announceNewItem(item);
}

void chat(const Sender& sender, const Value& message) {
  std::string text = chatTextFrom(message.getFieldC("s"));
  if (text.empty()) return;
  // Name and colour come from the record, so a guest cannot speak under another's name by adding
  // fields to its message.
  addChatLine(textValue(sender.player.name), sender.player.colour, text);
  Value line = newCoopMessage("chat");
  line.set("n", textValue(sender.player.name));
  line.set("c", numberValue(sender.player.colour));
  line.set("s", textValue(text));
  broadcastToGuests(line, false);
  playSound("click", 0.6, 1);
}

void regrow(const Sender&, const Value&) {
  // The limit is inclusive: at 299 items one more may grow, at 300 the request is dropped without
  // a reply.
  if (double(worldItems.size()) <= REGROW_LIMIT) spawnRandomIngredient();
}

// By day there is no night to end, so a second sleeper changes nothing.
void wake(const Sender& sender, const Value&) {
  if (timeOfDay.phase != "night") return;
  // The day has to advance before the banner and the save, which both need the new one. Guests
  // raise their own banner when followClock sees night turn to day.
  startNextDay();
  showBanner("GOOD MORNING!",
             sender.player.name + " slept in the tent. Day " + numberToText(timeOfDay.day) + " begins.");
  saveGame();
}

struct GuestRequest {
  std::string_view kind;
  void (*handle)(const Sender&, const Value&);
};

// A new request needs a row here and a handler of this signature, even if it ignores the sender. A
// kind without a row is silently dropped.
constexpr GuestRequest GUEST_REQUESTS[] = {
    {"me", reportState}, {"take", take}, {"drop", drop}, {"chat", chat}, {"regrow", regrow}, {"wake", wake},
};

}  // namespace

void hostHandleMessage(ENetPeer* peer, const Value& message) {
  double id = playerIdOfPeer(peer);
  std::string kind = textOr(message.getFieldC("t"), "");
  if (kind == "hi") {
    sayHi(peer, id, message);
    return;
  }
  auto known = remotePlayers.find(id);
  if (known == remotePlayers.end()) return;
  for (const GuestRequest& request : GUEST_REQUESTS) {
    if (request.kind == kind) request.handle({peer, known->second}, message);
  }
}
