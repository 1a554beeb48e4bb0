#pragma once
// The life of a co-op game: its role, its status line, the other players and leaving.

#include <map>
#include <string>

#include "world/state.h"

struct _ENetPeer;

// Another co-op player, keyed in `remotePlayers` by player id (host 0, guest slot + 1).
struct RemotePlayer {
  _ENetPeer* peer = nullptr;  // the guest's connection, on the host only
  std::string name;
  std::string facing;
  bool hasName = false;
  double shownX = 0, shownY = 0;
  double animTime = 0;
  double targetX = 0, targetY = 0;
  double colour = 0;
  bool moving = false;
  bool lanternOn = false;
  std::string hat;
  std::string eyes;
};

extern std::string coopStatus;
// This computer's address as the host shows it to friends, and, on a guest, the host's name.
extern std::string ownAddress;
extern std::string coopHostName;
extern bool typingAddress;
extern std::map<double, RemotePlayer> remotePlayers;

// Ends any co-op game. Nothing to end until hosting and joining exist.
void leaveCoop();
extern std::string addressInput;  // the host address being typed

void hostCoopGame();
void findCoopGames();
void joinByAddress(const std::string& address);
