#pragma once
// The co-op messages: a message is a table with its kind in "t", one message is one ENet
// packet of its table text on channel 0. This module makes messages and packets, sends
// them to the host or to every guest, numbers players by their connection slot and hands
// out the host's world item ids.

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/value/value.h"
#include "world/records.h"

struct _ENetPacket;
struct _ENetPeer;

// A guest says it in "hi"; the host turns any other away.
inline constexpr double PROTOCOL_VERSION = 2;
// The most one packet may hold, sent or received, and the most one peer may leave waiting,
// on every ENet host the game makes. ENet's defaults (32 MiB each) let any peer make this
// copy buffer that much, and parsing takes about 20 times the text; the largest message, a
// generated world's "welcome", is about 130 KB.
inline constexpr size_t COOP_DATA_LIMIT = 1024 * 1024;

// The id the host gives the next item that enters its world. Ids are never reused within
// one hosting.
extern double nextItemId;

// A fresh message holding only "t" = kind.
Value newCoopMessage(const std::string& kind);
// The message's table text as a packet, reliable unless unreliable is set (only the 10 Hz
// state messages are). Null when ENet has no memory for it. Until ENet accepts the packet
// it is the caller's to free.
_ENetPacket* makeMessagePacket(const Value& message, bool unreliable);
// Queues the message on channel 0 of the connection; a packet ENet refuses (a connection
// not open, a message over COOP_DATA_LIMIT) is freed here.
void sendToPeer(_ENetPeer* peer, const Value& message, bool unreliable);
// Sends the message to the host when this copy has a connection to one; otherwise nothing.
void sendToHost(const Value& message, bool unreliable);
// Sends the message to every connected guest when this copy hosts; otherwise nothing.
void broadcastToGuests(const Value& message, bool unreliable);
// Gives an item already in worldItems the next item id and tells every guest about it.
// The id is handed out whether or not a game is hosted.
void announceNewItem(const std::shared_ptr<Item>& item);
// A guest's player id on the host: its connection's slot in the host's peer array plus 1
// (the host itself is 0).
double playerIdOfPeer(const _ENetPeer* peer);
