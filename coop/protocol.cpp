/*
 * Builds tagged message tables, turns them into ENet packets and sends them one way or to all
 * guests. Each send makes its own packet, and whoever holds it must free it if ENet does not take
 * it.
 */
#include "coop/protocol.h"

#include <enet/enet.h>

#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "world/record_tables.h"

double nextItemId = 1;

Value newCoopMessage(const std::string& kind) {
  Value message = Value::newTable();
  message.set("t", textValue(kind));
  return message;
}

ENetPacket* makeMessagePacket(const Value& message, bool unreliable) {
  std::string text = valueToText(message);
  // ENet copies the bytes here, so the local text may end with this function.
  return enet_packet_create(text.data(), text.size(), unreliable ? 0 : ENET_PACKET_FLAG_RELIABLE);
}

void sendToPeer(ENetPeer* peer, const Value& message, bool unreliable) {
  ENetPacket* packet = makeMessagePacket(message, unreliable);
  if (!packet) return;
  // ENet holds a reference to every packet it queued; one it refused is still ours.
  if (enet_peer_send(peer, 0, packet) < 0 && packet->referenceCount == 0) enet_packet_destroy(packet);
}

void sendToHost(const Value& message, bool unreliable) {
  if (hostPeer) sendToPeer(hostPeer, message, unreliable);
}

void broadcastToGuests(const Value& message, bool unreliable) {
  if (!serverHost) return;
  // The broadcast frees the packet itself when no guest took it.
  if (ENetPacket* packet = makeMessagePacket(message, unreliable)) enet_host_broadcast(serverHost, 0, packet);
}

void announceNewItem(const std::shared_ptr<Item>& item) {
  // The id is set before the item is turned into a table.
  item->id = nextItemId;
  item->hasId = true;
  nextItemId += 1;
  Value message = newCoopMessage("add");
  message.set("it", itemToValue(*item));
  broadcastToGuests(message, false);
}

// The first slot gives 1. A slot is reused after a guest leaves, so a later guest can get the same
// id.
double playerIdOfPeer(const ENetPeer* peer) { return static_cast<double>(peer - peer->host->peers) + 1; }
