// One copy of the game's co-op side in a process of its own, for the end-to-end tests. It
// reads one command a line on standard input and answers each with one line; it hosts,
// joins and leaves through the game's entry points and services its ENet host itself.
// Or it stands in for a host with messages of the test's own, to see what a guest makes
// of values no real host sends.
//   host | join <address> | leave   -> role|state|world items|answerer|status
//   await connect|disconnect <ms>   -> the event and, on a host, its player id; or "timeout"
//   free slots                      -> the host's peer slots not in use
//   listen                          -> "listening": the scripted host is open on the game port
//   welcome <message text>          -> "sent" once a guest's "hi" came and the text reached it,
//                                      or "timeout" after ten seconds
//   send <ms> <message text>        -> the scripted host keeps the connection for ms, then
//                                      "sent" once the text reached the guest, or "timeout"
// The first argument becomes APPIMAGE, so each copy has a save folder of its own.
#include <enet/enet.h>
#include <stdlib.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/save/save_folder.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "runtime/value/value.h"
#include "world/state.h"

namespace {

constexpr int WELCOME_WAIT_MS = 10000;
constexpr int DELIVERY_WAIT_MS = 10000;

// The scripted host: an ENet host on the game port that answers only what the test says.
ENetHost* scriptedHost = nullptr;

ENetHost* ownHost() {
  if (serverHost) return serverHost;
  return clientHost ? clientHost : scriptedHost;
}

std::string report() {
  return coopRole + "|" + gameState + "|" + std::to_string(worldItems.size()) + "|" +
         (discoverySocket == ENET_SOCKET_NULL ? "no answerer" : "answerer") + "|" + coopStatus;
}

std::string await(const std::string& kind, int milliseconds) {
  ENetHost* host = ownHost();
  if (!host) return "no host";
  ENetEventType wanted = kind == "connect" ? ENET_EVENT_TYPE_CONNECT : ENET_EVENT_TYPE_DISCONNECT;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    ENetEvent event;
    if (enet_host_service(host, &event, 10) <= 0) continue;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    if (event.type != wanted) continue;
    // What the event left to send, such as the acknowledgement that completes the other
    // side's connection, goes out now rather than at the next service.
    enet_host_flush(host);
    return serverHost ? kind + " player " + numberToText(playerIdOfPeer(event.peer)) : kind;
  }
  return "timeout";
}

std::string freeSlots() {
  if (!serverHost) return "no host";
  int free = 0;
  for (size_t i = 0; i < serverHost->peerCount; i++) free += serverHost->peers[i].state == ENET_PEER_STATE_DISCONNECTED;
  return std::to_string(free);
}

std::string listen() {
  enet_initialize();
  ENetAddress address{ENET_HOST_ANY, GAME_PORT};
  scriptedHost = enet_host_create(&address, 8, 1, 0, 0);
  return scriptedHost ? "listening" : "no host";
}

// Services the scripted host for the milliseconds, dropping what comes in.
void serviceFor(int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    ENetEvent event;
    if (enet_host_service(scriptedHost, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
      enet_packet_destroy(event.packet);
    }
  }
}

// Queues the text to the peer and services the scripted host until the peer acknowledged
// all of it: a long text goes out in many fragments, a window of them at a time.
std::string deliver(ENetPeer* peer, const std::string& text) {
  enet_peer_send(peer, 0, enet_packet_create(text.data(), text.size(), ENET_PACKET_FLAG_RELIABLE));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DELIVERY_WAIT_MS);
  while (std::chrono::steady_clock::now() < deadline) {
    if (enet_list_empty(&peer->outgoingCommands) && enet_list_empty(&peer->sentReliableCommands)) return "sent";
    serviceFor(10);
  }
  return "timeout";
}

// The one guest of the scripted host.
ENetPeer* connectedGuest() {
  for (size_t i = 0; i < scriptedHost->peerCount; i++) {
    if (scriptedHost->peers[i].state == ENET_PEER_STATE_CONNECTED) return &scriptedHost->peers[i];
  }
  return nullptr;
}

// Answers the first "hi" with the text, as a host answers with its world.
std::string welcome(const std::string& text) {
  if (!scriptedHost) return "no host";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WELCOME_WAIT_MS);
  while (std::chrono::steady_clock::now() < deadline) {
    ENetEvent event;
    if (enet_host_service(scriptedHost, &event, 10) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    Value message = parsePeerText(
        std::string_view(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength));
    enet_packet_destroy(event.packet);
    if (message.getFieldC("t").string != "hi") continue;
    return deliver(event.peer, text);
  }
  return "timeout";
}

// Keeps the connection for the milliseconds, then sends the text to the guest.
std::string sendLater(int milliseconds, const std::string& text) {
  if (!scriptedHost) return "no host";
  serviceFor(milliseconds);
  ENetPeer* guest = connectedGuest();
  return guest ? deliver(guest, text) : "no guest";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) setenv("APPIMAGE", argv[1], 1);
  findPortableSaveFolder();
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string answer = "unknown";
    if (command == "host") {
      hostCoopGame();
      answer = report();
    } else if (command == "join") {
      joinByAddress(line.substr(5));
      answer = report();
    } else if (command == "leave") {
      leaveCoop();
      answer = report();
    } else if (command == "await") {
      std::string kind;
      int milliseconds = 0;
      words >> kind >> milliseconds;
      answer = await(kind, milliseconds);
    } else if (line == "free slots") {
      answer = freeSlots();
    } else if (command == "listen") {
      answer = listen();
    } else if (command == "welcome") {
      std::string text;
      std::getline(words >> std::ws, text);
      answer = welcome(text);
    } else if (command == "send") {
      int milliseconds = 0;
      std::string text;
      words >> milliseconds;
      std::getline(words >> std::ws, text);
      answer = sendLater(milliseconds, text);
    }
    std::cout << answer << std::endl;
  }
  leaveCoop();
  if (scriptedHost) enet_host_destroy(scriptedHost);
}
