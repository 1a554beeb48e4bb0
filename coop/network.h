#pragma once
// The co-op network side of each frame: discovery, the connection's events into the
// message handlers, the join time-out, easing the other players toward where they were
// last reported, and sending this copy's own state ten times a second.

#include <string_view>

#include "runtime/value/value.h"

struct _ENetPeer;

// The state messages "me" and "p" go out at most this often.
inline constexpr double STATE_SEND_PERIOD = 0.1;
// How much short of the period the summed frame times may fall and still send: six frames
// of 1/60 s add up to 0.09999999999999999, and a steady 60 frames a second must send ten
// times a second, not every seventh frame. Far below any frame's length.
inline constexpr double STATE_SEND_TOLERANCE = 1e-9;
// Seconds a join may wait for the host's answer.
inline constexpr double JOIN_TIMEOUT = 10;
// ENet events handled in one frame; the rest wait for the next, so no flood stalls a frame.
inline constexpr int NETWORK_EVENTS_PER_FRAME = 2048;

// Seconds since the own state was last sent.
extern double sendTimer;

// One frame's network side, ending with the one save its messages wanted, if any.
void updateCoop(double dt);
// The message in a packet's bytes from the connection, or nil. On the host a packet
// beyond the connection's allowance is not even read.
Value messageFromPeer(const _ENetPeer* peer, std::string_view bytes);
// Hands a message to the host's handler while hosting, else to the guest's.
void handlePeerMessage(_ENetPeer* peer, const Value& message);
