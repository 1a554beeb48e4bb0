#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "coop/chat.h"
#include "coop/discovery.h"
#include "coop/found_games.h"
#include "coop/guest_allowance.h"
#include "coop/network.h"
#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "tests/network/loopback.h"
#include "tests/save_test_folder.h"
#include "view/messages.h"
#include "world/clothes.h"
#include "world/state.h"

namespace {

// The first message a guest must send, as table text. Its colour 2 and name "Ann" come back in the
// state picture and in the leaving message. With ["v"]=1 in place of 2 the host disconnects the
// sender.
const std::string HI = "{[\"col\"]=2,[\"n\"]=\"Ann\",[\"t\"]=\"hi\",[\"v\"]=2}";

// A non-blocking datagram socket of the test's, bound to the loopback address and port.
class Datagrams {
 public:
  // Port 0 lets the system choose one. A failed bind is only recorded in bound, because a
  // constructor cannot use ASSERT; tests that depend on a particular address or port check it
  // themselves.
  explicit Datagrams(const char* ip = "127.0.0.1", uint16_t port = 0) {
    socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress address{};
    enet_address_set_host_ip(&address, ip);
    address.port = port;
    bound = enet_socket_bind(socket, &address) == 0;
    // Without this, received() would block for good once the queue is empty.
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
  }
  ~Datagrams() { enet_socket_destroy(socket); }

  void sendTo(uint16_t port, const std::string& bytes) {
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    // ENet's buffer type has no const form, hence the cast; sending only reads the bytes. The
    // order, data and then length, is that of ENet's Unix layout.
    ENetBuffer buffer{const_cast<char*>(bytes.data()), bytes.size()};
    enet_socket_send(socket, &to, &buffer, 1);
  }
  // Every datagram waiting, after a moment for those on their way.
  std::vector<std::string> received() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> all;
    char bytes[4096];
    for (;;) {
      ENetAddress from{};
      ENetBuffer buffer{bytes, sizeof bytes};
      int length = enet_socket_receive(socket, &from, &buffer, 1);
      // Zero means nothing is waiting and a negative length is an error; both end the collection.
      // An empty datagram also gives zero, so it would end it too.
      if (length < 1) return all;
      all.emplace_back(bytes, size_t(length));
    }
  }

  ENetSocket socket;
  bool bound = false;
};

// Gives the port the system picked for a socket, which is how tests reach a discovery or client
// socket that has no fixed port.
uint16_t portOf(ENetSocket socket) {
  ENetAddress address{};
  enet_socket_get_address(socket, &address);
  return address.port;
}

// One frame as the game runs it: the play clock first, then the network.
void frame(double dt) {
  // The clock moves before the update so that a game answering in this frame gets a lastSeen equal
  // to playClock afterwards, which tests compare exactly.
  playClock += dt;
  updateCoop(dt);
}

// Host frames of dt with the stand-ins serviced in between, for about the time given.
void framesFor(std::map<ENetHost*, HostEvents>& standIns, double dt, std::chrono::milliseconds time) {
  // The time is real time, so the number of frames, and with it the summed dt, depends on the
  // machine. Pass a dt of 0 when the play clock must stand still.
  auto end = std::chrono::steady_clock::now() + time;
  serviceUntil(standIns, [&] {
    frame(dt);
    return std::chrono::steady_clock::now() > end;
  });
}

class CoopUpdate : public SaveFolderTest {
 protected:
  void TearDown() override {
    leaveCoop();
    SaveFolderTest::TearDown();
  }
};

// This copy hosts; a stand-in guest on loopback is connected and has not said "hi". The
// host is serviced by its own frames only.
class HostUpdate : public CoopUpdate {
 protected:
  // The ASSERTs matter here: a fatal failure in SetUp skips the test body, but TearDown still
  // runs. This first guest takes slot 0 of the host's peers and, once admitted, is player 1.
  void SetUp() override {
    CoopUpdate::SetUp();
    playerName = "Hostess";
    hostCoopGame();
    ASSERT_EQ(coopRole, "host") << coopStatus;
    guest = addGuest();
    ASSERT_NE(guest, nullptr);
  }
  void TearDown() override {
    CoopUpdate::TearDown();
    for (auto& [host, events] : standIns) enet_host_destroy(host);
  }

  ENetHost* addGuest() {
    ENetHost* another = standInGuest(GAME_PORT);
    standIns[another] = {};
    if (!framesUntil(0, [&] { return standIns[another].connects == 1; })) return nullptr;
    return another;
  }
  // Host frames of dt with the stand-ins serviced in between, until done() holds or five
  // seconds have passed.
  bool framesUntil(double dt, const std::function<bool()>& done) {
    return serviceUntil(standIns, [&] {
      frame(dt);
      return done();
    });
  }
  static void sends(ENetHost* from, const std::string& text, bool unreliable = false) {
    ENetPacket* packet = enet_packet_create(text.data(), text.size(), unreliable ? 0 : ENET_PACKET_FLAG_RELIABLE);
    enet_peer_send(&from->peers[0], 0, packet);
    enet_host_flush(from);
  }
  // Says "hi" and waits for the welcome.
  bool admit(ENetHost* from, const std::string& hi = HI) {
    // Counted before sending, so that messages already received cannot end the wait.
    size_t before = standIns[from].received.size();
    sends(from, hi);
    return framesUntil(0, [&] { return standIns[from].received.size() > before; });
  }
  // Unreliable messages on a machine busy enough to slow the round trips may fall to ENet's
  // throttle; held open, every one goes out.
  void holdThrottleOpen() {
    // The last argument is the deceleration: at 0, slow round trips no longer lower the share of
    // unreliable packets that go out. A connecting guest brings its own throttle settings, so call
    // this after the guests concerned have connected.
    for (size_t slot = 0; slot < serverHost->peerCount; slot++) {
      enet_peer_throttle_configure(&serverHost->peers[slot], ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                   ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
    }
  }
  // Parses the whole record again on each call and keeps the order of arrival, which tests rely on
  // when they look at the first or last message.
  std::vector<Value> receivedOf(ENetHost* by, const std::string& kind) {
    std::vector<Value> messages;
    for (const std::string& text : standIns[by].received) {
      Value m = parsePeerText(text);
      if (m.getFieldC("t").string == kind) messages.push_back(m);
    }
    return messages;
  }

  ENetHost* guest = nullptr;
  std::map<ENetHost*, HostEvents> standIns;
};

// This copy joined a stand-in host on loopback and is waiting for its "welcome".
class JoinUpdate : public CoopUpdate {
 protected:
  void SetUp() override {
    CoopUpdate::SetUp();
    standIn = standInHost(STAND_IN_PORT);
    ASSERT_NE(standIn, nullptr);
    playerName = "Visitor";
    findCoopGames();
    joinByAddress("127.0.0.1:" + std::to_string(STAND_IN_PORT));
    ASSERT_TRUE(joiningCoop) << coopStatus;
    standIns[standIn] = {};
  }
  void TearDown() override {
    CoopUpdate::TearDown();
    if (standIn) enet_host_destroy(standIn);
  }
  bool framesUntil(double dt, const std::function<bool()>& done) {
    return serviceUntil(standIns, [&] {
      frame(dt);
      return done();
    });
  }

  ENetHost* standIn = nullptr;
  std::map<ENetHost*, HostEvents> standIns;
};

}  // namespace

TEST_F(CoopUpdate, TheFindScreenProbesOnItsFirstFrameThenOncePerSecondOfSummedDt) {
  // Broadcasts leave by the default route; in this private namespace that is loopback.
  ASSERT_EQ(system("ip route add default dev lo src 127.0.0.1"), 0);
  Datagrams listener("0.0.0.0", DISCOVERY_PORT);
  ASSERT_TRUE(listener.bound);
  findCoopGames();
  std::vector<size_t> probes;
  // Frames 1, 5 and 9 end at 0.25, 1.25 and 2.25 s, one second apart. A quarter is exact in
  // binary, so the sums meet the second without rounding.
  for (int i = 0; i < 9; i++) {
    frame(0.25);
    std::vector<std::string> received = listener.received();
    for (const std::string& datagram : received) EXPECT_EQ(datagram, "GLOOMCAP?");
    probes.push_back(received.size());
  }
  EXPECT_EQ(probes, (std::vector<size_t>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(CoopUpdate, AnswersAreFoundGamesInTheirFormsOnly) {
  struct Case {
    std::string answer;
    std::string address;  // "" when not a game
    std::string name;
  };
  // The address is the sender's IP with the port digits as written, so "023" keeps its zero. The
  // name starts after the first bar, loses characters such as "|" and "!", is cut to 16 characters
  // and becomes "Gloomcap" when empty. A port that is missing, has six digits or holds anything
  // but digits makes the answer no game.
  const Case cases[] = {
      {"GLOOMCAP!22122|Ann", "127.0.0.1:22122", "Ann"},
      {"GLOOMCAP!023|", "127.0.0.1:023", "Gloomcap"},
      {"GLOOMCAP!12345|Bo|b!", "127.0.0.1:12345", "Bob"},
      {"GLOOMCAP!23000|Very long name that goes on", "127.0.0.1:23000", "Very long name t"},
      {"GLOOMCAP!|Ann", "", ""},
      {"GLOOMCAP!22122Ann", "", ""},
      {"GLOOMCAP!22a22|Ann", "", ""},
      {"GLOOMCAP! 2212|Ann", "", ""},
      {"GLOOMCAP!123456|Six digits", "", ""},
      {"GLOOMCAP?", "", ""},
      {"GLOOMCAP", "", ""},
      {"gloomcap!22122|Ann", "", ""},
  };
  findCoopGames();
  uint16_t finder = portOf(discoverySocket);
  Datagrams host;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    foundGames.clear();
    host.sendTo(finder, c.answer);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    frame(0.01);
    if (c.address.empty()) {
      EXPECT_TRUE(foundGames.empty());
      continue;
    }
    ASSERT_EQ(foundGames.size(), 1u);
    const FoundGame& game = foundGames.begin()->second;
    EXPECT_EQ(foundGames.begin()->first, c.address);
    EXPECT_EQ(game.address, c.address);
    EXPECT_EQ(game.name, c.name);
    EXPECT_EQ(game.lastSeen, playClock);
  }
}

TEST_F(CoopUpdate, OneHostOnTwoAddressesIsListedTwiceAndAnswersAgainAreOneGame) {
  findCoopGames();
  uint16_t finder = portOf(discoverySocket);
  Datagrams first("127.0.0.1");
  Datagrams second("127.0.0.2");
  ASSERT_TRUE(second.bound);
  for (int i = 0; i < 3; i++) {
    first.sendTo(finder, "GLOOMCAP!22122|Ann");
    second.sendTo(finder, "GLOOMCAP!22122|Ann");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  frame(0.01);
  std::vector<std::string> addresses;
  for (const auto& [address, game] : foundGames) addresses.push_back(address);
  EXPECT_EQ(addresses, (std::vector<std::string>{"127.0.0.1:22122", "127.0.0.2:22122"}));
}

TEST_F(CoopUpdate, AtMostSixtyFourGamesAreKeptAndThoseKeepAnswering) {
  findCoopGames();
  uint16_t finder = portOf(discoverySocket);
  Datagrams hosts;
  for (int port = 1000; port < 1100; port++) hosts.sendTo(finder, "GLOOMCAP!" + std::to_string(port) + "|Host");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // A frame reads a share of them; the rest wait for the next frames.
  frame(0.01);
  // Holds only while a frame's share is no larger than MAX_FOUND_GAMES; with a larger one the cap
  // would stop the count first.
  EXPECT_EQ(foundGames.size(), size_t(DATAGRAMS_PER_FRAME));
  // Four frames together read all 100 answers, so the size checked next is the cap at work and not
  // answers still waiting. It also leaves the queue empty for the renamed answer below.
  for (int i = 0; i < 3; i++) frame(0.01);
  EXPECT_EQ(foundGames.size(), MAX_FOUND_GAMES);
  EXPECT_TRUE(foundGames.contains("127.0.0.1:1000"));
  EXPECT_FALSE(foundGames.contains("127.0.0.1:1099"));
  hosts.sendTo(finder, "GLOOMCAP!1000|Renamed");
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  frame(0.01);
  EXPECT_EQ(foundGames["127.0.0.1:1000"].name, "Renamed");
  EXPECT_EQ(foundGames["127.0.0.1:1000"].lastSeen, playClock);
}

TEST_F(CoopUpdate, HostileAnswersGiveTheFindScreenAtMostFourRowsOfCleanNames) {
  findCoopGames();
  uint16_t finder = portOf(discoverySocket);
  Datagrams hosts;
  for (const char* answer : {"GLOOMCAP!22122|Mum", "GLOOMCAP!22123|Mum", "GLOOMCAP!1|ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                             "GLOOMCAP!2|\x1b[2J<script>!", "GLOOMCAP!3|\xC3\xA9\xC3\xA9", "GLOOMCAP!4|Zed"}) {
    hosts.sendTo(finder, answer);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  frame(0.01);
  ASSERT_EQ(foundGames.size(), 6u);
  std::vector<MenuEntry> rows;
  coopFindMenuItems(rows);
  ASSERT_EQ(rows.size(), 6u);
  std::vector<std::string> labels;
  for (const MenuEntry& row : rows) labels.push_back(row.label);
  // By address text: ports 1, 2, 22122, 22123; ports 3 and 4 are not offered.
  EXPECT_EQ(labels, (std::vector<std::string>{"ABCDEFGHIJKLMNOP's server", "2Jscript's server", "Mum's server",
                                              "Mum's server", "Join by address...", "Back"}));
  // foundGameAt counts from 1 in the same address order and reaches past the four games offered as
  // rows. Port 3's name was two non-ASCII letters, which are dropped, leaving the default name.
  EXPECT_EQ(foundGameAt(6)->name, "Zed");
  EXPECT_EQ(foundGameAt(5)->name, "Gloomcap");
}

TEST_F(CoopUpdate, AGameIsForgottenAtTheFirstProbeMoreThanFourSecondsAfterItsLastAnswer) {
  findCoopGames();
  frame(0.5);
  // Entered by hand after the first probe at 0.5 s, with no host behind it, so nothing refreshes
  // its lastSeen.
  foundGames["10.0.0.9:22122"] = FoundGame{"10.0.0.9:22122", "Ann", playClock};
  // Probes at 1.5, 2.5, 3.5 and 4.5 s: 4 s after the answer is not more than 4 s.
  for (int i = 0; i < 8; i++) frame(0.5);
  EXPECT_DOUBLE_EQ(playClock, 4.5);
  EXPECT_TRUE(foundGames.contains("10.0.0.9:22122"));
  // At 5.0 s the last answer is 4.5 s old, but no probe is due, and old games are dropped only
  // along with a probe. The next one, at 5.5 s, removes it.
  frame(0.5);
  EXPECT_TRUE(foundGames.contains("10.0.0.9:22122"));
  frame(0.5);
  EXPECT_FALSE(foundGames.contains("10.0.0.9:22122"));
}

TEST_F(CoopUpdate, TheHostAnswersExactlyTheProbe) {
  playerName = "Hostess";
  hostCoopGame();
  Datagrams finder;
  // The probe must match as a whole: one byte more or less gets silence, and so does another
  // host's answer.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"GLOOMCAP?", {"GLOOMCAP!22122|Hostess"}},
      {"GLOOMCAP?x", {}},
      {"GLOOMCAP", {}},
      {"GLOOMCAP!22122|Ann", {}},
  };
  for (const auto& [probe, answers] : cases) {
    finder.sendTo(DISCOVERY_PORT, probe);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    frame(0.01);
    EXPECT_EQ(finder.received(), answers) << probe;
  }
}

TEST_F(CoopUpdate, AFloodOfProbesIsAnsweredAShareAFrame) {
  hostCoopGame();
  Datagrams finder;
  for (int i = 0; i < 100; i++) finder.sendTo(DISCOVERY_PORT, "GLOOMCAP?");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  frame(0.01);
  EXPECT_EQ(finder.received().size(), size_t(DATAGRAMS_PER_FRAME));
  frame(0.01);
  // The second frame must finish the queue, so this needs a share of at least 50 per frame.
  EXPECT_EQ(finder.received().size(), 100u - DATAGRAMS_PER_FRAME);
}

TEST_F(CoopUpdate, WithoutAnEnetHostThereAreNoEventsNoEasingAndNoSending) {
  // A player exists, so the missing ENet host is what holds back the sending. The one-second frame
  // would be long enough both to finish the easing and to make a send due.
  player = LocalPlayer{};
  remotePlayers[1].targetX = 100;
  sendTimer = 0;
  frame(1);
  EXPECT_EQ(remotePlayers[1].shownX, 0);
  EXPECT_EQ(sendTimer, 0);
}

TEST_F(HostUpdate, OthersEaseTowardTheirTargetsAndJumpThereWhenAFrameIsLong) {
  struct Case {
    double dt;
    double shown;
    double anim;
  };
  // A share of 12 times dt, capped at 1, fits these rows: 0.05 s covers 0.6 of the way, while 0.1
  // s would give 1.2 and stops at the target instead of overshooting. The animation time grows by
  // 10 times dt, for moving players only.
  const Case cases[] = {{0.05, 60, 0.5}, {0.1, 100, 1}, {0.25, 100, 2.5}, {0, 0, 0}};
  for (const Case& c : cases) {
    remotePlayers[5] = RemotePlayer{};
    remotePlayers[5].targetX = 100;
    remotePlayers[5].targetY = -100;
    remotePlayers[5].moving = true;
    remotePlayers[6] = remotePlayers[5];
    remotePlayers[6].moving = false;
    frame(c.dt);
    EXPECT_DOUBLE_EQ(remotePlayers[5].shownX, c.shown) << c.dt;
    EXPECT_DOUBLE_EQ(remotePlayers[5].shownY, -c.shown);
    EXPECT_DOUBLE_EQ(remotePlayers[5].animTime, c.anim);
    EXPECT_EQ(remotePlayers[6].animTime, 0);
  }
}

TEST_F(HostUpdate, TheStateGoesOutAtMostOncePerFrameAndTenTimesASecond) {
  struct Case {
    double dt;
    std::vector<size_t> sends;  // "p" messages the guest has after each frame
  };
  // A frame of 0.2 s spans two periods and still sends once. The 0.03 row shows that the timer
  // restarts from zero: the first send comes at 0.12 s, and carrying the 0.02 over would bring the
  // second on frame 7, not 8.
  const Case cases[] = {{0.2, {1, 2, 3, 4}},
                        {0.05, {0, 1, 1, 2, 2, 3}},
                        {0.03, {0, 0, 0, 1, 1, 1, 1, 2}},
                        // Six frames add up to 0.09999999999999999, a hair short of the period.
                        {1.0 / 60, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}}};
  holdThrottleOpen();
  // The guest has not said "hi" here. The cases add up to about 1.5 s, well under the ten seconds
  // after which it would be cut; keep that in mind when adding rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    sendTimer = 0;
    standIns[guest].received.clear();
    std::vector<size_t> sends;
    for (size_t i = 0; i < c.sends.size(); i++) {
      frame(c.dt);
      // Sends what the frame queued without running another frame, which would advance the timer
      // and spoil the count.
      enet_host_flush(serverHost);
      // Unreliable on loopback, but nothing is lost: wait until the count is in.
      serviceUntil(standIns, [&] { return receivedOf(guest, "p").size() >= c.sends[i]; });
      sends.push_back(receivedOf(guest, "p").size());
    }
    EXPECT_EQ(sends, c.sends);
  }
}

TEST_F(HostUpdate, SixHundredFramesOfASixtiethSendTheStateAHundredTimes) {
  // Ten seconds of frames: a connection that never said "hi" would be cut before the end.
  ASSERT_TRUE(admit(guest));
  holdThrottleOpen();
  sendTimer = 0;
  int frames = 0;
  // The condition runs once after each frame, so this is exactly 600 frames, and one send per six
  // gives 100. If the sum just short of 0.1 did not count as due, sends would come every seventh
  // frame, 85 in all.
  ASSERT_TRUE(framesUntil(1.0 / 60, [&] { return ++frames == 600; }));
  enet_host_flush(serverHost);
  serviceUntil(standIns, [&] { return receivedOf(guest, "p").size() >= 100; });
  EXPECT_EQ(receivedOf(guest, "p").size(), 100u);
}

TEST_F(HostUpdate, ThePictureListsTheHostAndEveryGuestAsLastReported) {
  player->x = 100.7;
  player->y = 200.2;
  player->facing = "";
  player->moving = true;
  lanternOn = true;
  outfit = Outfit{"sunhat", ""};
  settings.color = 4;
  timeOfDay = TimeOfDay{"night", 12.5, 3};
  currentWeather = WeatherState{"rain", 0, 60, 0.75, ""};
  ASSERT_TRUE(admit(guest));
  // The picture is unreliable: the throttle is held open, and it is sent again each frame
  // until one arrives.
  holdThrottleOpen();
  remotePlayers[1].targetX = 333;
  // Differs from targetX to show which of the two is sent; frames with a dt of 0 do no easing, so
  // it stays at 10.
  remotePlayers[1].shownX = 10;
  remotePlayers[1].eyes = "glasses";
  ASSERT_TRUE(framesUntil(0, [&] {
    // Above the 0.1 s period, so a send is due in each frame although dt is 0.
    sendTimer = 1;
    return !receivedOf(guest, "p").empty();
  }));
  // Positions lose their fraction, 100.7 becoming 100. Empty text is left out, so the host has no
  // "d" or "g" and the guest no "h".
  EXPECT_EQ(valueToText(receivedOf(guest, "p")[0]),
            "{[\"pl\"]={[0]={[\"c\"]=4,[\"h\"]=\"sunhat\",[\"l\"]=true,[\"m\"]=true,[\"n\"]=\"Hostess\",[\"x\"]=100,"
            "[\"y\"]=200},[1]={[\"c\"]=2,[\"d\"]=\"down\",[\"g\"]=\"glasses\",[\"l\"]=false,[\"m\"]=false,"
            "[\"n\"]=\"Ann\",[\"x\"]=333,[\"y\"]=3640}},[\"t\"]=\"p\",[\"tod\"]={[\"day\"]=3,[\"phase\"]=\"night\","
            "[\"t\"]=12.5},[\"w\"]={[\"a\"]=0.75,[\"k\"]=\"rain\"}}");
}

TEST_F(HostUpdate, AGuestThatLeavesIsNamedOnceAndOneThatNeverSaidHiLeavesSilently) {
  ASSERT_TRUE(admit(guest));
  ENetHost* silent = addGuest();
  ASSERT_NE(silent, nullptr);
  ASSERT_EQ(remotePlayers.size(), 1u);
  message.clear();
  enet_peer_disconnect(&silent->peers[0], 0);
  ASSERT_TRUE(framesUntil(0.01, [&] { return standIns[silent].disconnects == 1; }));
  // Extra frames give a late or repeated message the chance to show up before its absence is
  // checked.
  for (int i = 0; i < 10; i++) frame(0.01);
  EXPECT_EQ(message, "");
  enet_peer_disconnect(&guest->peers[0], 0);
  ASSERT_TRUE(framesUntil(0.01, [&] { return remotePlayers.empty(); }));
  EXPECT_EQ(message, "Ann left the forest.");
  message.clear();
  for (int i = 0; i < 10; i++) frame(0.01);
  EXPECT_EQ(message, "");
}

TEST_F(HostUpdate, PacketsOverFourKilobytesAreNotRead) {
  ASSERT_TRUE(admit(guest));
  // The filler brings the second message to exactly GUEST_PACKET_LIMIT bytes; the "b" makes the
  // first one byte longer. Reliable packets arrive in order, so if the long one were read, its
  // text would be first in the log and start with "b".
  std::string words(GUEST_PACKET_LIMIT - std::string("{[\"s\"]=\"\",[\"t\"]=\"chat\"}").size(), 'a');
  sends(guest, "{[\"s\"]=\"b" + words + "\",[\"t\"]=\"chat\"}");
  sends(guest, "{[\"s\"]=\"" + words + "\",[\"t\"]=\"chat\"}");
  ASSERT_TRUE(framesUntil(0.01, [&] { return !chatLog.empty(); }));
  for (int i = 0; i < 10; i++) frame(0.01);
  ASSERT_EQ(chatLog.size(), 1u);
  EXPECT_EQ(chatLog[0].text, std::string(100, 'a'));
}

TEST_F(HostUpdate, EachConnectionHasAMessageBudgetPerSecond) {
  ASSERT_TRUE(admit(guest));
  ENetHost* other = addGuest();
  ASSERT_TRUE(admit(other, "{[\"n\"]=\"Bo\",[\"t\"]=\"hi\",[\"v\"]=2}"));
  playClock = 100;
  // With the clock held at 100, all 200 fall into one budget second. The last one relayed carries
  // the number GUEST_MESSAGES_PER_SECOND - 1, so the earliest get through and the rest are
  // dropped, not delayed.
  for (int i = 0; i < 200; i++) sends(guest, "{[\"s\"]=\"" + std::to_string(i) + "\",[\"t\"]=\"chat\"}");
  // Long enough for every one to arrive and be handled or dropped.
  framesFor(standIns, 0, std::chrono::milliseconds(500));
  std::vector<Value> relayed = receivedOf(guest, "chat");
  ASSERT_EQ(relayed.size(), size_t(GUEST_MESSAGES_PER_SECOND));
  EXPECT_EQ(relayed.back().getFieldC("s").string, std::to_string(GUEST_MESSAGES_PER_SECOND - 1));
  // The other guest's budget is its own.
  sends(other, "{[\"s\"]=\"from Bo\",[\"t\"]=\"chat\"}");
  ASSERT_TRUE(framesUntil(0, [&] { return chatLog.back().text == "from Bo"; }));
  // A second later the budget is fresh.
  playClock += 1;
  sends(guest, "{[\"s\"]=\"again\",[\"t\"]=\"chat\"}");
  ASSERT_TRUE(framesUntil(0, [&] { return chatLog.back().text == "again"; }));
}

TEST_F(HostUpdate, AConnectionWithoutAValidHiIsCutAfterTenSeconds) {
  ENetHost* talker = addGuest();
  ASSERT_TRUE(admit(talker));
  ENetHost* wrong = addGuest();
  sends(wrong, "{[\"n\"]=\"Old\",[\"t\"]=\"hi\",[\"v\"]=1}");
  ASSERT_TRUE(framesUntil(0, [&] { return standIns[wrong].disconnects == 1; }));
  auto peerState = [](size_t slot) { return serverHost->peers[slot].state; };
  // Connecting ran with a dt of 0, so the wait starts here: 9.9 s is still within the ten, and the
  // next 0.2 s makes 10.1. Slot 0 is the fixture's silent guest and slot 1 the talker.
  frame(9.9);
  EXPECT_EQ(peerState(0), ENET_PEER_STATE_CONNECTED);
  frame(0.2);
  // The silent one's slot is free at once; the admitted one stays.
  EXPECT_EQ(peerState(0), ENET_PEER_STATE_DISCONNECTED);
  EXPECT_EQ(peerState(1), ENET_PEER_STATE_CONNECTED);
  ASSERT_TRUE(framesUntil(0, [&] { return standIns[guest].disconnects == 1; }));
  EXPECT_EQ(remotePlayers.size(), 1u);
  // Its slot takes the next guest.
  ENetHost* next = addGuest();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(peerState(0), ENET_PEER_STATE_CONNECTED);
}

TEST_F(HostUpdate, AFrameHandlesABoundedNumberOfEventsAndLeavesTheRestForTheNext) {
  ASSERT_TRUE(admit(guest));
  for (int i = 0; i < 3000; i++) {
    ENetPacket* packet = enet_packet_create("junk", 4, ENET_PACKET_FLAG_RELIABLE);
    enet_peer_send(&guest->peers[0], 0, packet);
  }
  enet_host_flush(guest);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  frame(0.01);
  ENetEvent event;
  // This call hands out events already queued in the host without reading the socket, so a result
  // above 0 means the frame stopped with work left.
  EXPECT_GT(enet_host_check_events(serverHost, &event), 0);
  // The event was taken from the queue, so its packet now belongs to the test.
  if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  for (int i = 0; i < 10; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    frame(0.01);
  }
  EXPECT_EQ(enet_host_check_events(serverHost, &event), 0);
  EXPECT_EQ(coopRole, "host");
}

TEST_F(JoinUpdate, TheConnectionSaysHiAndAGuestSendsItsStateButNotWhileJoining) {
  settings.color = 3;
  // Set so that a missing player cannot be the reason why nothing but "hi" is sent while joining.
  player = LocalPlayer{};
  ASSERT_TRUE(framesUntil(0.01, [&] { return !standIns[standIn].received.empty(); }));
  EXPECT_EQ(standIns[standIn].received[0], "{[\"col\"]=3,[\"n\"]=\"Visitor\",[\"t\"]=\"hi\",[\"v\"]=2}");
  framesFor(standIns, 0.01, std::chrono::milliseconds(100));
  EXPECT_EQ(standIns[standIn].received.size(), 1u);
  EXPECT_TRUE(joiningCoop);

  // Now a guest, as after "welcome".
  joiningCoop = false;
  coopRole = "guest";
  player->x = 4444.9;
  player->y = 3333.1;
  player->facing = "left";
  outfit = Outfit{"", "glasses"};
  sendTimer = 0;
  // A dt of 0.1 makes a send due in each frame, so the wait does not hang on a single packet.
  ASSERT_TRUE(framesUntil(0.1, [&] { return standIns[standIn].received.size() >= 2; }));
  EXPECT_EQ(standIns[standIn].received[1],
            "{[\"c\"]=3,[\"d\"]=\"left\",[\"g\"]=\"glasses\",[\"l\"]=false,[\"m\"]=false,[\"n\"]=\"Visitor\","
            "[\"t\"]=\"me\",[\"x\"]=4444,[\"y\"]=3333}");
}

TEST_F(JoinUpdate, AJoinWithoutAnswerFailsOnceMoreThanTenSecondsHavePassed) {
  enet_host_destroy(standIn);
  standIn = nullptr;
  for (int i = 0; i < 4; i++) frame(2.5);
  EXPECT_TRUE(joiningCoop);
  // Four times 2.5 is exactly 10 in binary. The limit must be exceeded, not just reached, so the
  // extra millisecond decides.
  EXPECT_EQ(joinWait, 10);
  frame(0.001);
  EXPECT_FALSE(joiningCoop);
  EXPECT_EQ(gameState, "coopfind");
  EXPECT_EQ(coopStatus, "No answer. Check the address. Over the internet, the host needs UDP port 22122 forwarded.");
  // Back to a fresh search.
  EXPECT_NE(discoverySocket, ENET_SOCKET_NULL);
}

TEST_F(JoinUpdate, ADisconnectEndsTheJoinOrTheGameWithItsText) {
  ASSERT_TRUE(framesUntil(0.01, [&] { return standIns[standIn].connects == 1; }));
  enet_peer_disconnect(&standIn->peers[0], 0);
  ASSERT_TRUE(framesUntil(0.01, [&] { return !joiningCoop; }));
  EXPECT_EQ(coopStatus, "No game answered at that address.");
  EXPECT_EQ(gameState, "coopfind");

  joinByAddress("127.0.0.1:" + std::to_string(STAND_IN_PORT));
  ASSERT_TRUE(framesUntil(0.01, [&] { return standIns[standIn].connects == 2; }));
  joiningCoop = false;
  coopRole = "guest";
  ENetPeer* toGuest = nullptr;
  // Peer 0 may still belong to the first, ended connection, so the live one is found by its state.
  for (size_t i = 0; i < standIn->peerCount; i++) {
    if (standIn->peers[i].state == ENET_PEER_STATE_CONNECTED) toGuest = &standIn->peers[i];
  }
  ASSERT_NE(toGuest, nullptr);
  enet_peer_disconnect(toGuest, 0);
  ASSERT_TRUE(framesUntil(0.01, [&] { return coopRole.empty(); }));
  EXPECT_EQ(coopStatus, "The host left the game.");
  EXPECT_EQ(gameState, "coop");
}

TEST_F(JoinUpdate, OnlyTheHostSpeaksToAGuest) {
  ASSERT_TRUE(framesUntil(0.01, [&] { return standIns[standIn].connects == 1; }));
  joiningCoop = false;
  coopRole = "guest";
  worldItems.clear();
  // A stranger finds the guest's own port and connects to it.
  ENetAddress guestAddress{};
  // Supplies the port the system chose; the next address call replaces just the IP and leaves that
  // port in place.
  enet_socket_get_address(clientHost->socket, &guestAddress);
  ENetHost* stranger = enet_host_create(nullptr, 1, 1, 0, 0);
  enet_address_set_host_ip(&guestAddress, "127.0.0.1");
  ENetPeer* toGuest = enet_host_connect(stranger, &guestAddress, 1, 0);
  standIns[stranger] = {};
  ASSERT_TRUE(framesUntil(0.01, [&] { return standIns[stranger].connects == 1; }));
  const std::string add = "{[\"it\"]={[\"id\"]=7,[\"kind\"]=\"tea\",[\"q\"]=1,[\"x\"]=1,[\"y\"]=1},[\"t\"]=\"add\"}";
  enet_peer_send(toGuest, 0, enet_packet_create(add.data(), add.size(), ENET_PACKET_FLAG_RELIABLE));
  framesFor(standIns, 0.01, std::chrono::milliseconds(100));
  // Its leaving is not the host's.
  enet_peer_disconnect(toGuest, 0);
  framesFor(standIns, 0.01, std::chrono::milliseconds(100));
  // The "add" for item 7 had no effect, and the stranger's disconnect left both the role and the
  // link to the real host as they were.
  EXPECT_TRUE(worldItems.empty());
  EXPECT_EQ(coopRole, "guest");
  EXPECT_NE(hostPeer, nullptr);
  // JoinUpdate's TearDown destroys only standIn, so the stranger is released here and taken out of
  // the map before anything could service it again.
  enet_host_destroy(stranger);
  standIns.erase(stranger);
}
