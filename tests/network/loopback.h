#pragma once
// Co-op tests on loopback: ENet hosts of the test's own standing in for the other side,
// servicing several hosts until something has happened, holding a UDP port, what this
// process holds open, and items to put into the world.

#include <enet/enet.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coop/protocol.h"

// An ingredient lying in the world at the spot, with no id yet.
inline std::shared_ptr<Item> itemAt(double x, double y) {
  auto item = std::make_shared<Item>();
  item->kind = "coffee";
  item->q = 40;
  item->x = x;
  item->y = y;
  return item;
}

// A port of loopback the game never uses.
inline constexpr uint16_t STAND_IN_PORT = 23000;

// What one host saw while being serviced.
struct HostEvents {
  int connects = 0;
  int disconnects = 0;
  std::vector<std::string> received;  // the packets' bytes as text
};

// Services every host in turn, with its events recorded, until done() holds or five
// seconds have passed; whether done() came true.
inline bool serviceUntil(std::map<ENetHost*, HostEvents>& hosts, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    for (auto& [host, events] : hosts) {
      ENetEvent event;
      while (enet_host_service(host, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) events.connects++;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) events.disconnects++;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          events.received.emplace_back(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
          enet_packet_destroy(event.packet);
        }
      }
    }
  }
  return true;
}

// An ENet host on loopback at the port, with the game's limits, to which the game connects.
inline ENetHost* standInHost(uint16_t port) {
  enet_initialize();
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  ENetHost* host = enet_host_create(&address, 8, 1, 0, 0);
  if (host) host->maximumPacketSize = host->maximumWaitingData = COOP_DATA_LIMIT;
  return host;
}

// An unbound ENet host with its connection to a game on loopback at the port.
inline ENetHost* standInGuest(uint16_t port) {
  enet_initialize();
  ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  if (host) enet_host_connect(host, &address, 1, 0);
  return host;
}

// A datagram socket bound to the UDP port, or ENET_SOCKET_NULL when that failed. Programs
// this process starts do not inherit it.
inline ENetSocket holdPort(uint16_t port) {
  ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (socket == ENET_SOCKET_NULL) return socket;
  fcntl(socket, F_SETFD, FD_CLOEXEC);
  ENetAddress address{ENET_HOST_ANY, port};
  if (enet_socket_bind(socket, &address) < 0) {
    enet_socket_destroy(socket);
    return ENET_SOCKET_NULL;
  }
  return socket;
}

inline bool isPortFree(uint16_t port) {
  ENetSocket socket = holdPort(port);
  if (socket == ENET_SOCKET_NULL) return false;
  enet_socket_destroy(socket);
  return true;
}

inline long openDescriptorCount() {
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count++;
  return count;
}

inline long residentBytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}
