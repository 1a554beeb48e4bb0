/*
 * Carries short probe and answer datagrams, both through the one discoverySocket. On the hosting
 * side answerProbes replies to the sender of each probe; on the searching side lookForGames
 * broadcasts on a timer and hands what arrives to noteAnswer. Accepted answers land in foundGames
 * by address, where lastSeen decides when they expire.
 */
#include "coop/discovery.h"

#include <enet/enet.h>

#include <algorithm>
#include <string>

#include "coop/chat.h"
#include "coop/found_games.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "world/state.h"

double probeTimer = 0;

namespace {

constexpr size_t DATAGRAM_BUFFER_SIZE = 2048;
constexpr const char* BROADCAST_ADDRESS = "255.255.255.255";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads datagrams from the discovery socket until none is waiting, a read fails or the
// frame's share is used up.
template <class Handle>
void forEachDatagram(Handle handle) {
  char bytes[DATAGRAM_BUFFER_SIZE];
  for (int read = 0; read < DATAGRAMS_PER_FRAME; read++) {
    ENetAddress sender{};
    ENetBuffer buffer{bytes, sizeof bytes};
    int length = enet_socket_receive(discoverySocket, &sender, &buffer, 1);
    if (length < 1) return;
    // The view points into bytes, which the next read overwrites, so a handler must copy what it
    // keeps.
    handle(sender, std::string_view(bytes, size_t(length)));
  }
}

void sendDatagram(const ENetAddress& to, std::string_view bytes) {
  ENetBuffer buffer{const_cast<char*>(bytes.data()), bytes.size()};
  enet_socket_send(discoverySocket, &to, &buffer, 1);
}

void probe() {
  ENetAddress everyone{};
  enet_address_set_host_ip(&everyone, BROADCAST_ADDRESS);
  everyone.port = DISCOVERY_PORT;
  sendDatagram(everyone, DISCOVERY_PROBE);
}

void forgetSilentGames() {
  std::erase_if(foundGames, [](const auto& game) { return playClock - game.second.lastSeen > FOUND_GAME_LIFETIME; });
}

// In "GLOOMCAP!7777|Ann" the bar is at 13, so the four bytes from 9 are the port and the rest is
// the name. Only the first bar splits; later ones stay in the name.
void noteAnswer(const ENetAddress& sender, std::string_view bytes) {
  if (!bytes.starts_with(DISCOVERY_ANSWER_PREFIX)) return;
  size_t bar = bytes.find('|', DISCOVERY_ANSWER_PREFIX.size());
  if (bar == std::string_view::npos) return;
  std::string_view digits = bytes.substr(DISCOVERY_ANSWER_PREFIX.size(), bar - DISCOVERY_ANSWER_PREFIX.size());
  if (digits.empty() || digits.size() > MAX_PORT_DIGITS || !std::all_of(digits.begin(), digits.end(), isDigit)) return;
  char ip[64] = "";
  if (enet_address_get_host_ip(&sender, ip, sizeof ip) != 0) ip[0] = '\0';
  std::string address = std::string(ip) + ":" + std::string(digits);
  // A full map still refreshes the games it knows; a new one must wait until a silent one is
  // forgotten.
  if (!foundGames.contains(address) && foundGames.size() >= MAX_FOUND_GAMES) return;
  foundGames[address] = FoundGame{address, playerNameFrom(textValue(std::string(bytes.substr(bar + 1)))), playClock};
}

}  // namespace

void answerProbes() {
  std::string answer = std::string(DISCOVERY_ANSWER_PREFIX) + numberToText(GAME_PORT) + "|" + playerName;
  forEachDatagram([&](const ENetAddress& sender, std::string_view bytes) {
    if (bytes == DISCOVERY_PROBE) sendDatagram(sender, answer);
  });
}

void lookForGames(double dt) {
  // The timer restarts at the full period and drops the overshoot: with dt 0.3 every fourth call
  // probes, 1.2 seconds apart.
  if (probeTimer - dt <= 0) {
    probe();
    probeTimer = PROBE_PERIOD;
    forgetSilentGames();
  } else {
    probeTimer -= dt;
  }
  forEachDatagram(noteAnswer);
}
