#pragma once
// The host's side of every message a guest sends: admitting a guest ("hi"), its state
// ("me"), the shared world's item traffic ("take", "drop", "regrow"), chat and ending the
// night ("wake"). The host is the one judge of the shared world.

struct _ENetPeer;
class Value;

// Handles one message table from the connection it came on; the connection alone says
// which player sent it.
void hostHandleMessage(_ENetPeer* peer, const Value& message);
