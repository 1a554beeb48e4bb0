/*
 * Keeps one record per connection slot and judges packets, world requests and waiting time against
 * it. A slot is reused by later connections, so trackGuestConnection has to run on each arrival,
 * before the other checks. A connection leaves the deadline behind once remotePlayers holds its
 * peer.
 */
#include "coop/guest_allowance.h"

#include <enet/enet.h>

#include <optional>
#include <vector>

#include "coop/protocol.h"
#include "coop/session.h"
#include "world/state.h"

namespace {

constexpr double BUDGET_WINDOW = 1;

struct GuestAllowance {
  std::optional<double> connectedAt;  // only connections seen arriving are held to the deadline
  double windowStart = 0;
  int messagesInWindow = 0;
  std::optional<double> worldSentAt;
};

// By connection slot.
std::vector<GuestAllowance> allowances;

// Player ids start at 1, so id 1 is slot 0. Growing the vector moves the records: don't keep a
// reference across a call for another peer.
GuestAllowance& allowanceOf(const ENetPeer* peer) {
  size_t slot = static_cast<size_t>(playerIdOfPeer(peer)) - 1;
  if (slot >= allowances.size()) allowances.resize(slot + 1);
  return allowances[slot];
}

bool isAdmitted(const ENetPeer* peer) {
  auto it = remotePlayers.find(playerIdOfPeer(peer));
  return it != remotePlayers.end() && it->second.peer == peer;
}

}  // namespace

void trackGuestConnection(const ENetPeer* peer) {
  allowanceOf(peer) = GuestAllowance{};
  allowanceOf(peer).connectedAt = playClock;
}

bool admitGuestPacket(const ENetPeer* peer, size_t bytes) {
  GuestAllowance& allowance = allowanceOf(peer);
  if (playClock - allowance.windowStart >= BUDGET_WINDOW) {
    allowance.windowStart = playClock;
    allowance.messagesInWindow = 0;
  }
  // Refused packets count too: after 120 messages the rest fail until a packet arrives a full
  // second after the window began.
  allowance.messagesInWindow++;
  return bytes <= GUEST_PACKET_LIMIT && allowance.messagesInWindow <= GUEST_MESSAGES_PER_SECOND;
}

bool allowWorldResend(const ENetPeer* peer) {
  GuestAllowance& allowance = allowanceOf(peer);
  if (allowance.worldSentAt && playClock - *allowance.worldSentAt < WORLD_RESEND_GAP) return false;
  // Noted only when granted, so asking early does not lengthen the wait: after a send at 10, 11 is
  // refused and 12 passes.
  allowance.worldSentAt = playClock;
  return true;
}

void cutSilentConnections() {
  if (!serverHost) return;
  for (size_t slot = 0; slot < serverHost->peerCount; slot++) {
    ENetPeer* peer = &serverHost->peers[slot];
    GuestAllowance& allowance = allowanceOf(peer);
    if (peer->state != ENET_PEER_STATE_CONNECTED || !allowance.connectedAt || isAdmitted(peer)) continue;
    if (playClock - *allowance.connectedAt > HELLO_DEADLINE) {
      enet_peer_disconnect_now(peer, 0);
      // ENet raises no disconnect event for an immediate disconnect, so the slot is cleared here.
      allowance = GuestAllowance{};
    }
  }
}
