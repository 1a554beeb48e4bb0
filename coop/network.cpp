/*
 * Runs one frame of co-op networking in a fixed order: discovery, the connection's events, then
 * either the join clock or the easing and sending. A packet's bytes become a table in
 * messageFromPeer, and handlePeerMessage picks the host's or the guest's handler by whether
 * serverHost is set. Both roles share remotePlayers, which easing moves on screen and a host sends
 * on to its guests. Ending the game destroys the ENet host, so the later stages are skipped once
 * that happens.
 */
#include "coop/network.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

#include "coop/chat.h"
#include "coop/discovery.h"
#include "coop/guest_allowance.h"
#include "coop/guest_messages.h"
#include "coop/host_messages.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "view/messages.h"
#include "world/cap_colours.h"
#include "world/clothes.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/state.h"

double sendTimer = 0;

namespace {

constexpr double EASING_RATE = 12;
constexpr double WALK_ANIMATION_RATE = 10;

// leaveCoop nulls both pointers when it destroys the hosts, so two nulls mean the host being
// serviced is gone.
bool isCoopOver() { return !serverHost && !clientHost; }

void sayHiToHost() {
  Value hi = newCoopMessage("hi");
  hi.set("n", textValue(playerName));
  hi.set("v", numberValue(PROTOCOL_VERSION));
  hi.set("col", numberValue(currentCapColourIndex()));
  sendToHost(hi, false);
}

// A connection with no entry in remotePlayers goes without a message.
void guestLeft(const ENetPeer* peer) {
  auto it = remotePlayers.find(playerIdOfPeer(peer));
  if (it == remotePlayers.end()) return;
  // Copied because erasing the entry destroys its name.
  std::string name = it->second.name;
  remotePlayers.erase(it);
  showMessage(name + " left the forest.");
}

// Whether the event belongs to this copy's game. A guest's ENet host listens on a port of
// its own too: any other connection to it is dropped, so that only the host speaks to a guest.
bool isFromOurGame(const ENetEvent& event) {
  if (serverHost || event.peer == hostPeer) return true;
  // A receive event hands its packet over to the caller, so a dropped one must be freed here.
  if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  if (event.type != ENET_EVENT_TYPE_DISCONNECT) enet_peer_reset(event.peer);
  return false;
}

// Handles the connection's events; false when the co-op game ended meanwhile.
bool serviceEvents(ENetHost* host) {
  ENetEvent event;
  // The zero timeout never waits for traffic. Both an empty queue (0) and an error (negative) end
  // the loop, and events from strangers count toward the limit too.
  for (int handled = 0; handled < NETWORK_EVENTS_PER_FRAME && enet_host_service(host, &event, 0) > 0; handled++) {
    if (!isFromOurGame(event)) continue;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (serverHost) {
          trackGuestConnection(event.peer);
        } else {
          // ENet refuses packets on a connection that is not open yet, so the greeting waits for
          // the connect event.
          sayHiToHost();
        }
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        Value message = messageFromPeer(
            event.peer, std::string_view(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength));
        // Freed before the handler runs, so the early return below cannot leak it.
        enet_packet_destroy(event.packet);
        handlePeerMessage(event.peer, message);
        // If the handler ended the game, another round of the loop would service a destroyed host.
        if (isCoopOver()) return false;
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        if (!serverHost) {
          // The text depends on joiningCoop, which is read before failCoop clears it. failCoop
          // also destroys the host, so the loop must stop here.
          failCoop(joiningCoop ? "No game answered at that address." : "The host left the game.");
          return false;
        }
        guestLeft(event.peer);
        break;
      default:
        break;
    }
  }
  return true;
}

void easeOtherPlayers(double dt) {
  // At 60 frames a second k is 12 / 60 = 0.2, so a fifth of the remaining distance is covered each
  // frame. A frame longer than 1/12 s is capped at 1 and lands on the target instead of
  // overshooting it.
  double k = std::min(EASING_RATE * dt, 1.0);
  for (auto& [id, other] : remotePlayers) {
    other.shownX += (other.targetX - other.shownX) * k;
    other.shownY += (other.targetY - other.shownY) * k;
    if (other.moving) other.animTime += WALK_ANIMATION_RATE * dt;
  }
}

void setIfNotEmpty(Value& table, const char* key, const std::string& text) {
  if (!text.empty()) table.set(key, textValue(text));
}

// The own hero as every other copy sees it, with the name and cap colour.
Value ownState() {
  Value state = Value::newTable();
  // Positions go out in whole units, rounded down: 10.9 is sent as 10 and -0.5 as -1.
  state.set("x", numberValue(std::floor(player->x)));
  state.set("y", numberValue(std::floor(player->y)));
  setIfNotEmpty(state, "d", player->facing);
  state.set("m", booleanValue(player->moving));
  state.set("l", booleanValue(lanternOn));
  setIfNotEmpty(state, "h", outfit.hat);
  setIfNotEmpty(state, "g", outfit.eyes);
  state.set("n", textValue(playerName));
  state.set("c", numberValue(currentCapColourIndex()));
  return state;
}

// What the host last heard from a guest, not where it is drawn.
Value reportedState(const RemotePlayer& other) {
  Value state = Value::newTable();
  state.set("n", textValue(other.name));
  state.set("x", numberValue(other.targetX));
  state.set("y", numberValue(other.targetY));
  state.set("d", textValue(other.facing));
  state.set("m", booleanValue(other.moving));
  state.set("l", booleanValue(other.lanternOn));
  state.set("c", numberValue(other.colour));
  setIfNotEmpty(state, "h", other.hat);
  setIfNotEmpty(state, "g", other.eyes);
  return state;
}

Value weatherTable() {
  Value w = Value::newTable();
  w.set("k", textValue(currentWeather.kind));
  w.set("a", numberValue(currentWeather.amount));
  setIfNotEmpty(w, "p", currentWeather.pending);
  return w;
}

void sendOwnState(double dt) {
  sendTimer += dt;
  // Without a player the timer keeps growing, so the first frame that has one sends at once.
  if (sendTimer < STATE_SEND_PERIOD - STATE_SEND_TOLERANCE || !player) return;
  // The rest is dropped: a slow frame sends once, not twice.
  sendTimer = 0;
  Value own = ownState();
  if (serverHost) {
    Value everyone = Value::newTable();
    // Key 0 is the host's own; guest ids start at 1, so they never overwrite it.
    everyone.set(numberValue(0), own);
    for (const auto& [id, other] : remotePlayers) everyone.set(numberValue(id), reportedState(other));
    Value picture = newCoopMessage("p");
    picture.set("pl", everyone);
    picture.set("tod", timeOfDayToValue());
    picture.set("w", weatherTable());
    // A lost picture is not sent again: the next one carries the whole state anew.
    broadcastToGuests(picture, true);
  } else {
    // The kind is added only here, because the host nests the same table inside its picture, where
    // it needs none.
    own.set("t", textValue("me"));
    sendToHost(own, true);
  }
}

}  // namespace

Value messageFromPeer(const ENetPeer* peer, std::string_view bytes) {
  if (serverHost && !admitGuestPacket(peer, bytes.size())) return Value();
  Value message = parsePeerText(bytes);
  // Bytes that parse to anything but a table become nil, which handlePeerMessage ignores.
  return message.kind == VALUE_TABLE ? message : Value();
}

void handlePeerMessage(ENetPeer* peer, const Value& message) {
  if (message.kind != VALUE_TABLE) return;
  if (serverHost) {
    hostHandleMessage(peer, message);
  } else {
    guestHandleMessage(message);
  }
}

namespace {

void serviceCoop(double dt) {
  announceOpenGameAfterStory();
  if (discoverySocket != ENET_SOCKET_NULL) {
    if (serverHost) {
      answerProbes();
    } else {
      lookForGames(dt);
    }
  }
  ENetHost* host = serverHost ? serverHost : clientHost;
  if (!host || !serviceEvents(host)) return;
  if (serverHost) cutSilentConnections();
  // While joining, only events are handled: nothing is eased or sent until the wait is over.
  if (joiningCoop) {
    joinWait += dt;
    if (joinWait > JOIN_TIMEOUT) {
      failCoop("No answer. Check the address. Over the internet, the host needs UDP port " + numberToText(GAME_PORT) +
               " forwarded.");
    }
    return;
  }
  easeOtherPlayers(dt);
  sendOwnState(dt);
}

}  // namespace

void updateCoop(double dt) {
  serviceCoop(dt);
  // After every message of the frame, however the update ended: the items a host handed
  // over are saved once, and no frame passes with a save still owed.
  saveWantedGame();
}
