// A hosted game under load on loopback: eight guests joining and leaving, round after
// round, then eight guests sending as fast as the host lets them. The time is the host's
// updateCoop per frame, without the stand-in guests' own work; the resident size comes
// as a counter. Binds the game's UDP ports: run it in a network namespace of its own,
//   tests/in_private_network.sh build/benchmarks/larkspire_bench --benchmark_filter=Coop

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "coop/network.h"
#include "coop/session.h"
#include "tests/network/loopback.h"
#include "world/state.h"

namespace {

constexpr int GUESTS = 8;
constexpr double FRAME = 1.0 / 60;
// What a guest may send in a frame at the host's full allowance of 120 a second.
constexpr int MESSAGES_PER_GUEST_FRAME = 2;

bool isPrivateNetwork() {
  std::ifstream table("/proc/self/net/dev");
  std::string line;
  int interfaces = 0;
  bool loopbackOnly = true;
  for (int row = 0; std::getline(table, line); row++) {
    if (row < 2) continue;
    interfaces++;
    loopbackOnly = loopbackOnly && line.find("lo:") != std::string::npos;
  }
  return interfaces == 1 && loopbackOnly;
}

// A hosted forest with its save in a folder of its own, removed afterwards.
class HostedForest {
 public:
  HostedForest() {
    char pattern[] = "/tmp/larkspire-bench-XXXXXX";
    if (mkdtemp(pattern)) folder = pattern;
    setenv("APPIMAGE", (folder + "/Larkspire.AppImage").c_str(), 1);
    hostCoopGame();
  }
  ~HostedForest() {
    leaveCoop();
    std::filesystem::remove_all(folder);
  }

 private:
  std::string folder;
};

// One host frame, timed alone.
double timedFrame() {
  playClock += FRAME;
  auto start = std::chrono::steady_clock::now();
  updateCoop(FRAME);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void serviceAll(const std::vector<ENetHost*>& guests) {
  for (ENetHost* guest : guests) {
    ENetEvent event;
    while (enet_host_service(guest, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
  }
}

void sendText(ENetHost* guest, const std::string& text, bool unreliable) {
  ENetPacket* packet = enet_packet_create(text.data(), text.size(), unreliable ? 0 : ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(&guest->peers[0], 0, packet) < 0) enet_packet_destroy(packet);
}

// Host frames, timed, with the guests serviced between them, until done() holds.
template <class Done>
void framesUntil(const std::vector<ENetHost*>& guests, double& seconds, int& frames, Done done) {
  for (int i = 0; i < 10000 && !done(); i++) {
    serviceAll(guests);
    seconds += timedFrame();
    frames++;
  }
}

std::vector<ENetHost*> joinGuests(double& seconds, int& frames) {
  std::vector<ENetHost*> guests;
  for (int i = 0; i < GUESTS; i++) guests.push_back(standInGuest(GAME_PORT));
  std::vector<bool> greeted(GUESTS, false);
  framesUntil(guests, seconds, frames, [&] {
    for (size_t i = 0; i < guests.size(); i++) {
      if (greeted[i] || guests[i]->peers[0].state != ENET_PEER_STATE_CONNECTED) continue;
      sendText(guests[i], "{[\"col\"]=2,[\"n\"]=\"Guest" + std::to_string(i) + "\",[\"t\"]=\"hi\",[\"v\"]=2}", false);
      greeted[i] = true;
    }
    return remotePlayers.size() == size_t(GUESTS);
  });
  return guests;
}

void setCounters(benchmark::State& state, double seconds, int frames) {
  state.counters["us_per_frame"] = frames ? seconds / frames * 1e6 : 0;
  state.counters["frames"] = frames;
  state.counters["rss_MiB"] = double(residentBytes()) / (1 << 20);
}

void BM_CoopEightGuestsJoiningAndLeaving(benchmark::State& state) {
  if (!isPrivateNetwork()) {
    state.SkipWithError("binds the game's ports: run under tests/in_private_network.sh");
    return;
  }
  HostedForest forest;
  double total = 0;
  int totalFrames = 0;
  for (auto _ : state) {
    double seconds = 0;
    int frames = 0;
    std::vector<ENetHost*> guests = joinGuests(seconds, frames);
    for (ENetHost* guest : guests) enet_peer_disconnect(&guest->peers[0], 0);
    framesUntil(guests, seconds, frames, [] { return remotePlayers.empty(); });
    for (ENetHost* guest : guests) enet_host_destroy(guest);
    state.SetIterationTime(seconds);
    total += seconds;
    totalFrames += frames;
  }
  setCounters(state, total, totalFrames);
}
BENCHMARK(BM_CoopEightGuestsJoiningAndLeaving)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CoopEightGuestsAtFullRate(benchmark::State& state) {
  if (!isPrivateNetwork()) {
    state.SkipWithError("binds the game's ports: run under tests/in_private_network.sh");
    return;
  }
  HostedForest forest;
  double seconds = 0;
  int frames = 0;
  std::vector<ENetHost*> guests = joinGuests(seconds, frames);
  seconds = 0;
  frames = 0;
  int step = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < guests.size(); i++) {
      for (int m = 0; m < MESSAGES_PER_GUEST_FRAME; m++, step++) {
        std::string at = std::to_string(1000 + step % 5000);
        sendText(guests[i],
                 "{[\"c\"]=2,[\"d\"]=\"left\",[\"l\"]=true,[\"m\"]=true,[\"n\"]=\"Guest\",[\"t\"]=\"me\",[\"x\"]=" +
                     at + ",[\"y\"]=" + at + "}",
                 true);
      }
      enet_host_flush(guests[i]);
    }
    serviceAll(guests);
    double frame = timedFrame();
    state.SetIterationTime(frame);
    seconds += frame;
    frames++;
  }
  setCounters(state, seconds, frames);
  for (ENetHost* guest : guests) enet_host_destroy(guest);
}
BENCHMARK(BM_CoopEightGuestsAtFullRate)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
