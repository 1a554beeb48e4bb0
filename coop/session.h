#pragma once
// The life of a co-op game: hosting, the search for games, joining by address, leaving and
// failing; the co-op state the rest of the game reads (role in world/state.h, status line,
// connections, the other players).

#include <cstdint>
#include <map>
#include <string>

#include "world/state.h"

struct _ENetHost;
struct _ENetPeer;

// The UDP port of a hosted game and of its LAN answerer.
inline constexpr uint16_t GAME_PORT = 22122;
inline constexpr uint16_t DISCOVERY_PORT = 22123;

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

extern _ENetHost* serverHost;  // hosting: bound to GAME_PORT
extern _ENetHost* clientHost;  // joining or a guest: unbound
extern _ENetPeer* hostPeer;    // joining or a guest: the connection to the host
extern bool enetReady;
// The host's LAN answerer or the finder's broadcast socket, an ENet socket; -1 when none.
extern int discoverySocket;
extern bool joiningCoop;  // waiting for the host's "welcome"
extern double joinWait;   // seconds spent waiting in this join attempt
extern std::string coopStatus;
// This computer's address as the host shows it to friends, and, on a guest, the host's name.
extern std::string ownAddress;
extern std::string coopHostName;
extern double myPlayerId;  // a guest's own id from "welcome"
extern bool typingAddress;
extern std::string addressInput;  // the host address being typed
extern std::map<double, RemotePlayer> remotePlayers;

// Opens this copy's forest on GAME_PORT for up to eight guests: the solo save, or a new
// world with the intro story. The "CO-OP IS OPEN" banner shows at once, or for a new
// world once the intro pages have closed.
void hostCoopGame();
// Raises the banner of a new hosted forest once its intro pages have closed; called every
// frame.
void announceOpenGameAfterStory();
// Leaves any co-op game and starts looking for games on the local network.
void findCoopGames();
// Starts connecting to "host", "host:port" or either with white space around it; the
// status line tells how it went.
void joinByAddress(const std::string& address);
// Ends any co-op game: a guest saves its own progress and drops the host's world; a
// host keeps its world. Safe to call at any time, also twice.
void leaveCoop();
// Leaves with the text on the status line and the error sound: back to a fresh search
// while joining, else to the co-op screen.
void failCoop(const std::string& message);
