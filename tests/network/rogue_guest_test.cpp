// A rogue guest: a raw ENet client that sends the host hostile messages, a flood of "hi"s,
// then 100,000 random and mutated packets, while an honest guest plays along. The host
// must keep running with a sound world, records only for connected senders, nothing
// changed for the honest guest, a save that loads, and its memory within a bound.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "coop/chat.h"
#include "coop/host_messages.h"
#include "coop/network.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "tests/network/loopback.h"
#include "tests/save_test_folder.h"
#include "world/places.h"
#include "world/saving.h"
#include "world/state.h"

namespace {

constexpr int RANDOM_PACKETS = 100000;
constexpr int PACKETS_PER_FRAME = 100;
// The whole test process: the host with its world, both stand-ins and the traffic.
#ifdef __SANITIZE_ADDRESS__
// The sanitizer build keeps freed memory in quarantine and every allocation padded.
constexpr long RESIDENT_LIMIT = 1024L << 20;
#else
constexpr long RESIDENT_LIMIT = 64L << 20;
#endif

const std::string VALID_HI = "{[\"col\"]=5,[\"n\"]=\"Rogue\",[\"t\"]=\"hi\",[\"v\"]=2}";

// Honest messages of every kind, and some that are nearly so, for the mutations to start from.
// No "hi": each one the mutations left well-formed would cost the rogue its connection or
// fetch the whole world, and the handlers' "hi" is the hostile table's and the fuzzer's.
const std::vector<std::string> TEMPLATES = {
    "{[\"c\"]=2,[\"d\"]=\"left\",[\"g\"]=\"glasses\",[\"h\"]=\"cap\",[\"l\"]=true,[\"m\"]=true,[\"n\"]=\"Rogue\","
    "[\"t\"]=\"me\",[\"x\"]=4500,[\"y\"]=3640}",
    "{[\"id\"]=12,[\"t\"]=\"take\"}",
    "{[\"it\"]={[\"blue\"]=true,[\"id\"]=3,[\"kind\"]=\"tea\",[\"q\"]=50,[\"x\"]=100,[\"y\"]=200},[\"t\"]=\"drop\"}",
    "{[\"it\"]={[\"kind\"]=\"coffee\",[\"q\"]=99.5,[\"x\"]=8999,[\"y\"]=1},[\"t\"]=\"drop\"}",
    "{[\"s\"]=\"hello there\",[\"t\"]=\"chat\"}",
    "{[\"t\"]=\"regrow\"}",
    "{[\"t\"]=\"wake\"}",
    "{[\"n\"]=\"Honest\",[\"pl\"]={[1]={[\"x\"]=1,[\"y\"]=1}},[\"t\"]=\"me\",[\"you\"]=1,[\"x\"]=1,[\"y\"]=2}",
    "{[\"it\"]={[1]={[2]={[3]={}}}},[\"t\"]=\"drop\"}",
};
const std::vector<std::string> ODD_NUMBERS = {
    "nan", "-nan", "inf", "-inf", "1e308", "-1e308", "1e999", "-0", "4e-320", "2.5", "9007199254740993", "0x10"};

// The hostile table: wrong types, NaN and huge numbers, other players' ids and names,
// oversized and unparsable packets.
std::vector<std::string> hostileMessages() {
  std::vector<std::string> messages = {
      "{[\"t\"]=5}",
      "{[\"t\"]={}}",
      "{[\"t\"]=true}",
      "5",
      "\"hi\"",
      "true",
      "nil",
      "",
      "{[\"t\"]=\"me\",[\"x\"]=\"a\",[\"y\"]={}}",
      "{[\"t\"]=\"me\",[\"x\"]=nan,[\"y\"]=nan}",
      "{[\"t\"]=\"me\",[\"x\"]=1e308,[\"y\"]=-1e308,[\"c\"]=1e308}",
      "{[\"t\"]=\"me\",[\"x\"]=inf,[\"y\"]=-inf,[\"c\"]=nan,[\"d\"]={},[\"n\"]={}}",
      "{[\"t\"]=\"me\",[\"id\"]=1,[\"you\"]=1,[\"n\"]=\"Honest\",[\"x\"]=5,[\"y\"]=5}",
      "{[\"t\"]=\"take\",[\"id\"]={}}",
      "{[\"t\"]=\"take\",[\"id\"]=nan}",
      "{[\"t\"]=\"take\",[\"id\"]=1e308}",
      "{[\"t\"]=\"drop\",[\"it\"]=\"x\"}",
      "{[\"t\"]=\"drop\",[\"it\"]={[\"kind\"]=\"tea\",[\"q\"]=nan,[\"x\"]=1,[\"y\"]=1}}",
      "{[\"t\"]=\"drop\",[\"it\"]={[\"kind\"]=\"tea\",[\"q\"]=1e308,[\"x\"]=1e308,[\"y\"]=-1e308}}",
      "{[\"t\"]=\"drop\",[\"it\"]={[\"kind\"]=\"tea\",[\"q\"]=5,[\"x\"]=nan,[\"y\"]=1}}",
      "{[\"t\"]=\"drop\",[\"it\"]={[\"kind\"]=\"blossom\",[\"q\"]=5,[\"x\"]=1,[\"y\"]=1}}",
      "{[\"t\"]=\"chat\",[\"s\"]={}}",
      "{[\"t\"]=\"chat\",[\"n\"]=\"Honest\",[\"c\"]=1,[\"s\"]=\"I am Honest\"}",
      "{[\"t\"]=\"chat\",[\"s\"]=\"" + std::string(300, 'x') + "\\n\\1\\255\"}",
      "{[\"t\"]=\"hi\",[\"v\"]=2,[\"col\"]=nan,[\"n\"]=\"Honest\"}",
      "{[\"t\"]=\"hi\",[\"v\"]=1,[\"n\"]=\"Old\"}",
      "{[\"t\"]=\"welcome\",[\"you\"]=1}",
      "{[\"t\"]=\"p\",[\"pl\"]={[1]={[\"x\"]=0,[\"y\"]=0}}}",
      "{[",
      "{[\"t\"]=\"me\"",
      std::string(10000, '{'),
      "{[\"t\"]=\"chat\",[\"s\"]=\"" + std::string(65536, 'a') + "\"}",
      std::string(65536, 'z'),
  };
  return messages;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random(seed) {}

  std::string next() {
    if (chance(0.2)) return randomBytes();
    std::string text = TEMPLATES[pick(TEMPLATES.size())];
    int mutations = 1 + int(pick(4));
    for (int i = 0; i < mutations; i++) mutate(text);
    return text;
  }

 private:
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random); }
  char anyByte() { return static_cast<char>(pick(256)); }

  // Mostly short, now and then past the packet limit.
  std::string randomBytes() {
    size_t length = chance(0.05) ? 4000 + pick(2000) : pick(200);
    std::string bytes(length, ' ');
    for (char& c : bytes) c = anyByte();
    return bytes;
  }

  void mutate(std::string& text) {
    size_t at = text.empty() ? 0 : pick(text.size());
    switch (pick(6)) {
      case 0:
        if (!text.empty()) text[at] = anyByte();
        break;
      case 1:
        text.insert(at, 1, anyByte());
        break;
      case 2:
        if (!text.empty()) text.erase(at, 1 + pick(8));
        break;
      case 3: {
        // Every number becomes an odd one.
        size_t digit = text.find_first_of("0123456789", at);
        if (digit == std::string::npos) break;
        size_t end = text.find_first_not_of("0123456789.", digit);
        text.replace(digit, (end == std::string::npos ? text.size() : end) - digit,
                     ODD_NUMBERS[pick(ODD_NUMBERS.size())]);
        break;
      }
      case 4:
        text.insert(at, TEMPLATES[pick(TEMPLATES.size())]);
        break;
      default:
        text.insert(at, text.substr(at, pick(64)));
        break;
    }
  }

  std::mt19937 random;
};

// This copy hosts; an honest stand-in guest has joined and reported itself, and a rogue
// stand-in is connected. The host runs on its own frames.
class RogueGuest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    hostCoopGame();
    ASSERT_EQ(coopRole, "host") << coopStatus;
    // The honest guest first, so that it is player 1.
    honest = standInGuest(GAME_PORT);
    standIns = {{honest, {}}};
    ASSERT_TRUE(framesUntil([&] { return standIns[honest].connects == 1; }));
    rogue = standInGuest(GAME_PORT);
    standIns[rogue] = {};
    ASSERT_TRUE(framesUntil([&] { return standIns[rogue].connects == 1; }));
    send(honest, "{[\"col\"]=3,[\"n\"]=\"Honest\",[\"t\"]=\"hi\",[\"v\"]=2}");
    send(honest,
         "{[\"c\"]=3,[\"d\"]=\"left\",[\"g\"]=\"glasses\",[\"l\"]=true,[\"n\"]=\"Honest\",[\"t\"]=\"me\","
         "[\"x\"]=1000,[\"y\"]=2000}");
    ASSERT_TRUE(framesUntil([&] { return honestRecord() && honestRecord()->targetX == 1000; }));
    honestBefore = *honestRecord();
    send(rogue, VALID_HI);
  }
  void TearDown() override {
    leaveCoop();
    enet_host_destroy(honest);
    enet_host_destroy(rogue);
    SaveFolderTest::TearDown();
  }

  // Whether ENet took the packet (the rogue may be between connections).
  static bool send(ENetHost* from, const std::string& bytes, bool unreliable = false) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), unreliable ? 0 : ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(&from->peers[0], 0, packet) == 0) return true;
    enet_packet_destroy(packet);
    return false;
  }

  // Host frames of dt, the stand-ins serviced in between, until done() or five seconds.
  bool framesUntil(const std::function<bool()>& done, double dt = 0) {
    return serviceUntil(standIns, [&] {
      playClock += dt;
      updateCoop(dt);
      return done();
    });
  }

  // Five host frames of dt with everything serviced in between, so that what was sent has
  // arrived; counts the welcomes the rogue gets.
  void settle(double dt) {
    for (int i = 0; i < 5; i++) {
      for (auto& [host, events] : standIns) {
        enet_host_flush(host);
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
          if (event.type == ENET_EVENT_TYPE_CONNECT) events.connects++;
          if (event.type == ENET_EVENT_TYPE_DISCONNECT) events.disconnects++;
          if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            std::string_view text(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
            if (host == rogue && text.find("[\"t\"]=\"welcome\"") != std::string_view::npos) rogueWelcomes++;
            enet_packet_destroy(event.packet);
          }
        }
      }
      playClock += dt;
      updateCoop(dt);
    }
  }

  // A rogue whose connection the host closed comes straight back and says "hi" again.
  void reconnectRogue() {
    ENetPeer& connection = rogue->peers[0];
    // ENet tells sessions apart by two bits only, so now and then a late packet of an
    // earlier connection ends a new one as it starts; the rogue then just tries again.
    for (int attempt = 0; attempt < 5 && connection.state != ENET_PEER_STATE_CONNECTED; attempt++) {
      // A connection on its way out closes first.
      ASSERT_TRUE(framesUntil([&] {
        return connection.state == ENET_PEER_STATE_CONNECTED || connection.state == ENET_PEER_STATE_DISCONNECTED;
      }));
      if (connection.state == ENET_PEER_STATE_CONNECTED) return;
      ENetAddress address{};
      enet_address_set_host_ip(&address, "127.0.0.1");
      address.port = GAME_PORT;
      enet_host_connect(rogue, &address, 1, 0);
      if (framesUntil([&] { return connection.state == ENET_PEER_STATE_CONNECTED; })) {
        send(rogue, VALID_HI);
        reconnections++;
      }
    }
    ASSERT_EQ(connection.state, ENET_PEER_STATE_CONNECTED);
  }

  static const RemotePlayer* honestRecord() {
    auto it = remotePlayers.find(1);
    return it == remotePlayers.end() ? nullptr : &it->second;
  }

  void expectSoundWorld() {
    std::set<double> ids;
    for (const auto& item : worldItems) {
      EXPECT_TRUE(item->hasId);
      ids.insert(item->id);
      EXPECT_TRUE(std::isfinite(item->x) && item->x >= 0 && item->x <= WORLD_WIDTH) << item->x;
      EXPECT_TRUE(std::isfinite(item->y) && item->y >= 0 && item->y <= WORLD_HEIGHT) << item->y;
      EXPECT_TRUE(std::isfinite(item->q) && item->q >= 0 && item->q <= 100) << item->q;
    }
    EXPECT_EQ(ids.size(), worldItems.size());
    EXPECT_LE(worldItems.size(), WORLD_ITEMS_LIMIT);
  }

  // Records belong to connected senders, under their own slot's id.
  void expectRecordsOnlyForConnectedSenders() {
    for (const auto& [id, record] : remotePlayers) {
      ASSERT_NE(record.peer, nullptr);
      EXPECT_EQ(record.peer->state, ENET_PEER_STATE_CONNECTED) << id;
      EXPECT_EQ(playerIdOfPeer(record.peer), id);
      EXPECT_TRUE(std::isfinite(record.targetX) && std::isfinite(record.targetY));
      EXPECT_LE(record.name.size(), 16u);
    }
  }

  void expectHonestUnchanged() {
    const RemotePlayer* now = honestRecord();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->peer, honestBefore.peer);
    EXPECT_EQ(now->name, honestBefore.name);
    EXPECT_EQ(now->colour, honestBefore.colour);
    EXPECT_EQ(now->targetX, honestBefore.targetX);
    EXPECT_EQ(now->targetY, honestBefore.targetY);
    EXPECT_EQ(now->facing, honestBefore.facing);
    EXPECT_EQ(now->lanternOn, honestBefore.lanternOn);
    EXPECT_EQ(now->eyes, honestBefore.eyes);
    EXPECT_EQ(now->hat, honestBefore.hat);
  }

  ENetHost* honest = nullptr;
  ENetHost* rogue = nullptr;
  std::map<ENetHost*, HostEvents> standIns;
  RemotePlayer honestBefore;
  int reconnections = 0;
  size_t rogueWelcomes = 0;
};

}  // namespace

TEST_F(RogueGuest, TheHostHoldsAgainstHostileRandomAndMutatedPackets) {
  for (const std::string& hostile : hostileMessages()) {
    send(rogue, hostile);
    settle(0.1);
    // Turned away for its version, it comes straight back.
    reconnectRogue();
  }
  EXPECT_EQ(reconnections, 1);
  expectSoundWorld();
  expectRecordsOnlyForConnectedSenders();
  expectHonestUnchanged();

  // A thousand "hi"s in one second: the world goes out once per two seconds at most.
  playClock += 10;
  size_t welcomes = rogueWelcomes;
  for (int frame = 0; frame < 60; frame++) {
    for (int i = 0; i < 17; i++) send(rogue, VALID_HI);
    settle(1.0 / 60 / 5);
  }
  settle(0);
  EXPECT_EQ(rogueWelcomes - welcomes, 1u);

  Mutator mutator(20240611);
  int sent = 0;
  while (sent < RANDOM_PACKETS) {
    reconnectRogue();
    for (int i = 0; i < PACKETS_PER_FRAME && sent < RANDOM_PACKETS; i++)
      sent += send(rogue, mutator.next(), i % 4 == 0);
    // Five frames of 0.2 s: a second for each batch, so that the budget lets them through to the handlers.
    settle(0.2);
    for (auto& [host, events] : standIns) events.received.clear();
  }
  settle(0.2);
  reconnectRogue();
  settle(0);
  std::cout << "the rogue came back " << reconnections << " times; " << worldItems.size() << " world items, "
            << nextItemId - 1 << " ids handed out, " << chatLog.size() << " chat lines\n";

  EXPECT_EQ(coopRole, "host");
  ASSERT_NE(serverHost, nullptr);
  expectSoundWorld();
  expectRecordsOnlyForConnectedSenders();
  expectHonestUnchanged();
  EXPECT_EQ(honest->peers[0].state, ENET_PEER_STATE_CONNECTED);
  EXPECT_LT(residentBytes(), RESIDENT_LIMIT);
  std::cout << "resident size " << (residentBytes() >> 20) << " MiB\n";

  size_t items = worldItems.size();
  saveGame();
  worldItems.clear();
  ASSERT_TRUE(loadSavedGame());
  EXPECT_EQ(worldItems.size(), items);
}
