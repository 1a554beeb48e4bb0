// libFuzzer target: a co-op packet's bytes handed, as the network update hands them, to
// the host's handler (from the connection slot the first byte picks) and to a guest's,
// once while joining and once while playing. Each side keeps a world of its own between
// inputs. Whatever arrives, the host's items keep unique ids, finite places inside the
// world and a quality of 0..100, its records belong to their own slots, and a guest's
// world and the players it shows stay inside the world too.

#include <enet/enet.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include "app/save/save_folder.h"
#include "coop/chat.h"
#include "coop/guest_messages.h"
#include "coop/host_messages.h"
#include "coop/network.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "world/places.h"
#include "world/random.h"
#include "world/record_tables.h"
#include "world/state.h"

namespace {

constexpr size_t HOST_SLOTS = 8;

// The state one side plays in, swapped in and out of the game's variables.
struct Side {
  std::vector<std::shared_ptr<Item>> items;
  std::vector<std::shared_ptr<Item>> bag;
  std::vector<Bush> bushList;
  std::vector<Tree> treeList;
  TimeOfDay clock;
  std::map<double, RemotePlayer> others;
  std::string role;
  std::optional<LocalPlayer> hero;
  std::string state = "play";
};

void swapIn(Side& side) {
  std::swap(worldItems, side.items);
  std::swap(backpack, side.bag);
  std::swap(bushes, side.bushList);
  std::swap(trees, side.treeList);
  std::swap(timeOfDay, side.clock);
  std::swap(remotePlayers, side.others);
  std::swap(coopRole, side.role);
  std::swap(player, side.hero);
  std::swap(gameState, side.state);
}

ENetHost* fuzzHost = nullptr;
Side hostSide;
Side guestSide;
std::string folder;

void removeFolder() { std::filesystem::remove_all(folder); }

// A small forest, so that every "welcome" stays cheap.
void setUp() {
  char pattern[] = "/tmp/larkspire-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) abort();
  folder = pattern;
  atexit(removeFolder);
  portableSaveFolder = folder + "/" + SAVE_FILE_NAME;
  if (enet_initialize() != 0) abort();
  // Unbound: it sends nothing, its peers are never connected and refuse every packet.
  fuzzHost = enet_host_create(nullptr, HOST_SLOTS, 1, 0, 0);
  if (!fuzzHost) abort();
  seedRandom(1);
  for (int i = 0; i < 5; i++) {
    auto item = std::make_shared<Item>();
    item->kind = "coffee";
    item->x = 500 + 100 * i;
    item->y = 700;
    item->q = 40;
    worldItems.push_back(item);
    announceNewItem(item);
  }
  bushes = {Bush{2000, 2000, 1, 4, 0.5, 1, 0}};
  trees = {Tree{3000, 3000, 1, 1, 0.5, 1}};
  player = LocalPlayer{};
  gameStarted = true;
  playerName = "Host";
  coopRole = "host";
  swapIn(hostSide);
  guestSide.role = "guest";
}

bool isInWorld(const Item& item) {
  return std::isfinite(item.x) && item.x >= 0 && item.x <= WORLD_WIDTH && std::isfinite(item.y) && item.y >= 0 &&
         item.y <= WORLD_HEIGHT && std::isfinite(item.q) && item.q >= 0 && item.q <= 100;
}

void checkHost() {
  std::set<double> ids;
  for (const auto& item : worldItems) {
    if (!item->hasId || !ids.insert(item->id).second || !isInWorld(*item)) abort();
  }
  if (worldItems.size() > WORLD_ITEMS_LIMIT) abort();
  for (const auto& [id, other] : remotePlayers) {
    if (other.peer != &fuzzHost->peers[size_t(id) - 1] || !std::isfinite(other.targetX) ||
        !std::isfinite(other.targetY)) {
      abort();
    }
  }
}

void checkGuest() {
  for (const auto& item : worldItems) {
    if (!isInWorld(*item)) abort();
  }
  for (const auto& item : backpack) {
    if (!isInWorld(*item)) abort();
  }
  if (remotePlayers.size() > size_t(HIGHEST_PLAYER_ID) + 1) abort();
  for (const auto& [id, other] : remotePlayers) {
    if (!std::isfinite(other.targetX) || !std::isfinite(other.targetY) || other.targetX < 0 ||
        other.targetX > WORLD_WIDTH || other.targetY < 0 || other.targetY > WORLD_HEIGHT) {
      abort();
    }
  }
  if (!std::isfinite(timeOfDay.t) || !std::isfinite(timeOfDay.day) || !std::isfinite(currentWeather.amount)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzzHost) setUp();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A second between inputs, so that each connection's allowance lets most of them in.
  playClock += 1;

  swapIn(hostSide);
  serverHost = fuzzHost;
  ENetPeer* peer = &fuzzHost->peers[size == 0 ? 0 : data[0] % HOST_SLOTS];
  handlePeerMessage(peer, messageFromPeer(peer, bytes));
  checkHost();
  serverHost = nullptr;
  swapIn(hostSide);

  for (bool joining : {true, false}) {
    swapIn(guestSide);
    coopRole = joining ? "" : "guest";
    joiningCoop = joining;
    handlePeerMessage(nullptr, messageFromPeer(nullptr, bytes));
    checkGuest();
    swapIn(guestSide);
  }
  return 0;
}
