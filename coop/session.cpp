#include "coop/session.h"

#include <enet/enet.h>

#include <optional>
#include <type_traits>

#include "coop/chat.h"
#include "coop/discovery.h"
#include "coop/found_games.h"
#include "coop/protocol.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/generation.h"
#include "world/saving.h"
#include "world/story.h"

static_assert(std::is_same_v<ENetSocket, int>, "discoverySocket holds an ENet socket");

_ENetHost* serverHost = nullptr;
_ENetHost* clientHost = nullptr;
_ENetPeer* hostPeer = nullptr;
bool enetReady = false;
int discoverySocket = ENET_SOCKET_NULL;
bool joiningCoop = false;
double joinWait = 0;
std::string coopStatus;
std::string ownAddress;
std::string coopHostName;
double myPlayerId = 0;
bool typingAddress = false;
std::string addressInput;
std::map<double, RemotePlayer> remotePlayers;

namespace {

constexpr size_t MAX_GUESTS = 8;
constexpr size_t GUEST_HOST_PEERS = 64;
constexpr const char* BAD_ADDRESS_TEXT = "That address doesn't look right.";
// Connecting a datagram socket to any routable address sends nothing, but gives the socket
// the local address friends on the same network reach this computer on.
constexpr const char* ROUTABLE_ADDRESS = "8.8.8.8";
constexpr uint16_t ROUTABLE_PORT = 80;
constexpr const char* NO_ADDRESS_TEXT = "this computer";

struct CoopAddress {
  std::string host;
  uint16_t port = GAME_PORT;
};

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "host", then optionally ":" and decimal digits, with white space allowed only around the
// whole. A port past 65535 is refused rather than cut to 16 bits, which would reach
// another port; found games' digits come from any sender on the network.
std::optional<CoopAddress> parseCoopAddress(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) i++;
  size_t hostStart = i;
  while (i < text.size() && !isWhiteSpace(text[i]) && text[i] != ':') i++;
  CoopAddress address{text.substr(hostStart, i - hostStart)};
  if (address.host.empty()) return std::nullopt;
  if (i < text.size() && text[i] == ':') {
    i++;
    size_t digitsStart = i;
    uint32_t port = 0;
    for (; i < text.size() && isDigit(text[i]); i++) {
      port = port * 10 + static_cast<uint32_t>(text[i] - '0');
      if (port > UINT16_MAX) return std::nullopt;
    }
    if (i > digitsStart) address.port = static_cast<uint16_t>(port);
  }
  while (i < text.size() && isWhiteSpace(text[i])) i++;
  if (i < text.size()) return std::nullopt;
  return address;
}

void initialiseEnet() {
  if (!enetReady) enetReady = enet_initialize() == 0;
}

// Every ENet host of the game, with the packet and waiting-data limits set before it can
// receive anything.
ENetHost* createCoopHost(const ENetAddress* address, size_t peerCount) {
  ENetHost* host = enet_host_create(address, peerCount, 1, 0, 0);
  if (host) {
    host->maximumPacketSize = COOP_DATA_LIMIT;
    host->maximumWaitingData = COOP_DATA_LIMIT;
  }
  return host;
}

// Without an answerer the game is still hosted; it just cannot be found on the network.
void openAnswerer() {
  ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (socket == ENET_SOCKET_NULL) return;
  ENetAddress address{ENET_HOST_ANY, DISCOVERY_PORT};
  if (enet_socket_bind(socket, &address) < 0) {
    enet_socket_destroy(socket);
    return;
  }
  enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
  discoverySocket = socket;
}

std::string localAddressText() {
  std::string address;
  ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (socket != ENET_SOCKET_NULL) {
    ENetAddress routable{ENET_HOST_ANY, ROUTABLE_PORT};
    ENetAddress local{};
    char text[64];
    if (enet_address_set_host_ip(&routable, ROUTABLE_ADDRESS) == 0 && enet_socket_connect(socket, &routable) == 0 &&
        enet_socket_get_address(socket, &local) == 0 && enet_address_get_host_ip(&local, text, sizeof text) == 0) {
      address = text;
    }
    enet_socket_destroy(socket);
  }
  return address.empty() || address == "0.0.0.0" ? NO_ADDRESS_TEXT : address;
}

// A new forest opens on the intro pages, which cover the HUD for longer than the banner
// lasts; its banner waits until they close.
bool announceAfterStory = false;

void announceOpenGame() {
  showBanner("CO-OP IS OPEN", "Family on your Wi-Fi can press Find co-op now. Your address: " + ownAddress);
}

void numberWorldItems() {
  nextItemId = 1;
  for (const auto& item : worldItems) {
    item->id = nextItemId;
    item->hasId = true;
    nextItemId += 1;
  }
}

}  // namespace

void hostCoopGame() {
  initialiseEnet();
  leaveCoop();
  ENetAddress address{ENET_HOST_ANY, GAME_PORT};
  ENetHost* host = createCoopHost(&address, MAX_GUESTS);
  if (!host) {
    coopStatus = "Couldn't open port " + numberToText(GAME_PORT) + ". Is a co-op game already open on this computer?";
    return;
  }
  bool newWorld = !(hasSave && loadSavedGame());
  // A new world is saved as a solo game, before the role changes.
  if (newWorld) startNewForest(NewForestProgress::Kept);
  serverHost = host;
  coopRole = "host";
  remotePlayers.clear();
  numberWorldItems();
  openAnswerer();
  ownAddress = localAddressText();
  if (newWorld) {
    announceAfterStory = true;
    showStory(STORY_PAGES.intro, "play");
  } else {
    announceOpenGame();
    gameState = "play";
  }
}

void announceOpenGameAfterStory() {
  if (!announceAfterStory || gameState == "story") return;
  announceAfterStory = false;
  announceOpenGame();
}

void findCoopGames() {
  initialiseEnet();
  leaveCoop();
  foundGames.clear();
  foundGameList.clear();
  probeTimer = 0;
  coopStatus.clear();
  typingAddress = false;
  gameState = "coopfind";
  menuIndex = 1;
  ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (socket == ENET_SOCKET_NULL) return;
  enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
  ENetAddress anyPort{ENET_HOST_ANY, 0};
  enet_socket_bind(socket, &anyPort);
  enet_socket_set_option(socket, ENET_SOCKOPT_BROADCAST, 1);
  discoverySocket = socket;
}

void joinByAddress(const std::string& text) {
  initialiseEnet();
  std::optional<CoopAddress> target = parseCoopAddress(text);
  if (!target) {
    coopStatus = BAD_ADDRESS_TEXT;
    return;
  }
  std::string notFound = "Couldn't find " + target->host + ".";
  ENetAddress address{};
  // A name with a zero byte would be looked up cut short, as another name.
  if (target->host.find('\0') != std::string::npos || enet_address_set_host(&address, target->host.c_str()) != 0) {
    coopStatus = notFound;
    return;
  }
  address.port = target->port;
  // Every menu road leaves through findCoopGames first; a join that comes some other way
  // must not leave the open host behind unreachable.
  if (serverHost || clientHost) leaveCoop();
  ENetHost* host = createCoopHost(nullptr, GUEST_HOST_PEERS);
  ENetPeer* peer = host ? enet_host_connect(host, &address, 1, 0) : nullptr;
  if (!peer) {
    if (host) enet_host_destroy(host);
    coopStatus = notFound;
    return;
  }
  clientHost = host;
  hostPeer = peer;
  joiningCoop = true;
  joinWait = 0;
  coopStatus = "Joining " + target->host + "...";
}

void leaveCoop() {
  if (coopRole == "guest") {
    // Still as a guest, so only the guest's own progress is written.
    saveGame();
    gameStarted = false;
    player.reset();
    worldItems.clear();
    bushes.clear();
    trees.clear();
    backpack.clear();
  }
  for (const auto& [id, other] : remotePlayers) {
    if (other.peer) enet_peer_disconnect(other.peer, 0);
  }
  if (hostPeer) enet_peer_disconnect(hostPeer, 0);
  for (ENetHost* host : {serverHost, clientHost}) {
    if (!host) continue;
    // The disconnect requests go out now, before the host is gone.
    enet_host_flush(host);
    enet_host_destroy(host);
  }
  if (discoverySocket != ENET_SOCKET_NULL) enet_socket_destroy(discoverySocket);
  discoverySocket = ENET_SOCKET_NULL;
  serverHost = nullptr;
  clientHost = nullptr;
  hostPeer = nullptr;
  coopRole.clear();
  joiningCoop = false;
  announceAfterStory = false;
  typingAddress = false;
  remotePlayers.clear();
  chatLog.clear();
  endChatTyping();
  hasSave = readSaveTable().kind == VALUE_TABLE;
}

void failCoop(const std::string& message) {
  bool wasJoining = joiningCoop;
  leaveCoop();
  if (wasJoining) {
    findCoopGames();
  } else {
    gameState = "coop";
    menuIndex = 1;
  }
  coopStatus = message;
  playSound("error", 0.7, 1);
}
