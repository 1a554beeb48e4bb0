#pragma once
// What the host allows each guest connection, so that one rogue copy cannot take the
// game or its slots from the others: a size for each packet, a number of messages a
// second, how often the whole world is sent again, and how long a connection may stay
// without saying a valid "hi". Kept by connection slot, measured on playClock.

#include <cstddef>

struct _ENetPeer;

// The largest honest packet, a full chat line, is about 430 bytes.
inline constexpr size_t GUEST_PACKET_LIMIT = 4096;
// An honest guest sends ten state messages a second and now and then an action.
inline constexpr int GUEST_MESSAGES_PER_SECOND = 120;
// Seconds between two "welcome"s to one connection.
inline constexpr double WORLD_RESEND_GAP = 2;
// Seconds a connection may wait before its first valid "hi".
inline constexpr double HELLO_DEADLINE = 10;

// A new connection in the peer's slot: a fresh allowance and the deadline for its "hi".
void trackGuestConnection(const _ENetPeer* peer);
// Whether a packet of that size is within the connection's allowance; counts it.
bool admitGuestPacket(const _ENetPeer* peer, size_t bytes);
// Whether the connection may be sent the world now; when it may, the time is noted.
bool allowWorldResend(const _ENetPeer* peer);
// Drops, at once, every connection whose deadline passed without a valid "hi".
void cutSilentConnections();
