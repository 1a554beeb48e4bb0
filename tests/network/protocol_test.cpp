#include "coop/protocol.h"

#include <gtest/gtest.h>

#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "tests/network/loopback.h"
#include "tests/save_test_folder.h"
#include "world/backpack.h"
#include "world/record_tables.h"
#include "world/state.h"

namespace {

// This copy joined a stand-in host on loopback; both ends are connected.
class JoinedStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    standIn = standInHost(STAND_IN_PORT);
    ASSERT_NE(standIn, nullptr);
    joinByAddress("127.0.0.1:" + std::to_string(STAND_IN_PORT));
    ASSERT_NE(clientHost, nullptr) << coopStatus;
    hosts = {{clientHost, {}}, {standIn, {}}};
    // Each end learns of the connection from its own events, so both counts are awaited; with one
    // alone, the other end might not be ready to send.
    ASSERT_TRUE(serviceUntil(hosts, [&] { return hosts[clientHost].connects == 1 && hosts[standIn].connects == 1; }));
  }
  void TearDown() override {
    leaveCoop();
    enet_host_destroy(standIn);
  }
  // Services both ends until the stand-in has received n packets.
  bool standInReceives(size_t n) {
    // n counts every packet since the fixture started, not further ones, because the received list
    // is not emptied between calls.
    return serviceUntil(hosts, [&] { return hosts[standIn].received.size() >= n; });
  }

  ENetHost* standIn = nullptr;
  std::map<ENetHost*, HostEvents> hosts;
};

// This copy hosts its forest, and a stand-in guest on loopback is connected to it.
class HostedWithStandIn : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    hostCoopGame();
    ASSERT_EQ(coopRole, "host") << coopStatus;
    guest = standInGuest(GAME_PORT);
    ASSERT_NE(guest, nullptr);
    // serverHost exists only once hosting has succeeded, so the map is built after the role check.
    hosts = {{serverHost, {}}, {guest, {}}};
    ASSERT_TRUE(serviceUntil(hosts, [&] { return hosts[serverHost].connects == 1 && hosts[guest].connects == 1; }));
  }
  void TearDown() override {
    leaveCoop();
    enet_host_destroy(guest);
    SaveFolderTest::TearDown();
  }
  bool guestReceives(size_t n) {
    return serviceUntil(hosts, [&] { return hosts[guest].received.size() >= n; });
  }

  ENetHost* guest = nullptr;
  std::map<ENetHost*, HostEvents> hosts;
};

}  // namespace

TEST(CoopMessages, HiListsItsFieldsInKeyOrderAndReadsBackWhole) {
  Value hi = newCoopMessage("hi");
  hi.set("n", textValue("Mossy"));
  hi.set("v", numberValue(PROTOCOL_VERSION));
  hi.set("col", numberValue(3));
  std::string text = valueToText(hi);
  // The fields come out sorted by key, not in the order they were set. The version is spelled out
  // as 2 here, so a change of PROTOCOL_VERSION has to be made in this text and in the check below
  // too.
  EXPECT_EQ(text, "{[\"col\"]=3,[\"n\"]=\"Mossy\",[\"t\"]=\"hi\",[\"v\"]=2}");
  Value back = parsePeerText(text);
  ASSERT_EQ(back.kind, VALUE_TABLE);
  EXPECT_EQ(back.table().size(), 4u);
  EXPECT_EQ(back.getFieldC("t").string, "hi");
  EXPECT_EQ(back.getFieldC("n").string, "Mossy");
  EXPECT_EQ(back.getFieldC("v").number, 2);
  EXPECT_EQ(back.getFieldC("col").number, 3);
}

TEST(CoopMessages, APacketIsTheMessageTextReliableUnlessAskedOtherwise) {
  Value message = newCoopMessage("regrow");
  EXPECT_EQ(valueToText(message), "{[\"t\"]=\"regrow\"}");
  for (bool unreliable : {false, true}) {
    ENetPacket* packet = makeMessagePacket(message, unreliable);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet->data), packet->dataLength), valueToText(message));
    EXPECT_EQ(packet->flags, unreliable ? 0u : enet_uint32(ENET_PACKET_FLAG_RELIABLE));
    // The packet was never handed to a peer, so ENet will not free it and the test must.
    enet_packet_destroy(packet);
  }
}

TEST(CoopMessages, AnnouncedItemsGetConsecutiveIdsAlsoWhenNotHosting) {
  nextItemId = 5;
  for (double expected : {5, 6, 7}) {
    worldItems.push_back(itemAt(100, 100));
    announceNewItem(worldItems.back());
    EXPECT_EQ(worldItems.back()->id, expected);
    EXPECT_TRUE(worldItems.back()->hasId);
  }
  EXPECT_EQ(nextItemId, 8);
}

TEST(CoopMessages, SendingWithoutAConnectionDoesNothing) {
  const char* roles[] = {"", "host", "guest"};
  for (const char* role : roles) {
    coopRole = role;
    sendToHost(newCoopMessage("wake"), false);
    broadcastToGuests(newCoopMessage("gone"), true);
  }
  EXPECT_EQ(clientHost, nullptr);
  EXPECT_EQ(serverHost, nullptr);
}

TEST(CoopMessages, PacketsToAHostNotYetAnsweringAreRefusedAndFreed) {
  // The connection is still being made, so ENet refuses the packet; the sanitizer build
  // would report it lost if it were not freed.
  joinByAddress("127.0.0.1:" + std::to_string(STAND_IN_PORT));
  ASSERT_NE(hostPeer, nullptr);
  // The second argument asks for unreliable sending: the first message goes unreliable and the
  // other two reliable, so both kinds meet the refusal.
  for (int i = 0; i < 3; i++) sendToHost(newCoopMessage("wake"), i == 0);
  broadcastToGuests(newCoopMessage("gone"), false);
  leaveCoop();
}

TEST_F(JoinedStandIn, TakeNamesTheItemOnlyWhenItHasAnId) {
  struct Case {
    bool hasId;
    const char* sent;
  };
  const Case cases[] = {{true, "{[\"id\"]=17,[\"t\"]=\"take\"}"}, {false, "{[\"t\"]=\"take\"}"}};
  coopRole = "guest";
  player.emplace();
  size_t sent = 0;
  for (const Case& c : cases) {
    worldItems = {itemAt(player->x + 10, player->y)};
    // The id is 17 in both cases and only hasId differs, so the second case shows that the flag,
    // not the number, decides whether the id is sent.
    worldItems[0]->id = 17;
    worldItems[0]->hasId = c.hasId;
    ASSERT_TRUE(interactPickUp());
    ASSERT_TRUE(standInReceives(++sent));
    EXPECT_EQ(hosts[standIn].received.back(), c.sent);
    // A guest only asks; the item stays until the host answers.
    EXPECT_EQ(worldItems.size(), 1u);
  }
  coopRole.clear();
}

TEST_F(JoinedStandIn, AMessageOverTheLimitIsRefusedAndTheNextOneArrives) {
  Value tooBig = newCoopMessage("chat");
  // The string alone fills the limit, so the table text around it takes the message over.
  tooBig.set("s", textValue(std::string(COOP_DATA_LIMIT, 'a')));
  sendToHost(tooBig, false);
  sendToHost(newCoopMessage("wake"), false);
  // Reliable messages arrive in order: had the first gone out, it would come first.
  ASSERT_TRUE(standInReceives(1));
  EXPECT_EQ(hosts[standIn].received, std::vector<std::string>{"{[\"t\"]=\"wake\"}"});
}

TEST_F(HostedWithStandIn, EveryGuestHearsOfANewItemWithItsId) {
  // Read before announcing, because announceNewItem() gives out this number and moves the counter
  // on.
  double expectedId = nextItemId;
  worldItems.push_back(itemAt(700, 800));
  announceNewItem(worldItems.back());
  ASSERT_TRUE(guestReceives(1));
  Value add = parsePeerText(hosts[guest].received[0]);
  EXPECT_EQ(add.getFieldC("t").string, "add");
  EXPECT_EQ(valueToText(add.getFieldC("it")), valueToText(itemToValue(*worldItems.back())));
  EXPECT_EQ(add.getFieldC("it").getFieldC("id").number, expectedId);
}

TEST_F(HostedWithStandIn, AWholeWorldGoesOutInOneMessage) {
  // What "welcome" carries: every item, bush and tree of a generated world.
  Value world = newCoopMessage("welcome");
  world.set("items", itemListToValue(worldItems));
  world.set("bushes", bushesToValue());
  world.set("trees", treesToValue());
  world.set("tod", timeOfDayToValue());
  std::string text = valueToText(world);
  // Guards the test's purpose: a text this long cannot fit in one UDP datagram, so ENet must split
  // it and the guest must reassemble it.
  EXPECT_GT(text.size(), 100000u);
  broadcastToGuests(world, false);
  ASSERT_TRUE(guestReceives(1));
  EXPECT_EQ(hosts[guest].received[0], text);
}

TEST_F(HostedWithStandIn, TheFirstGuestSlotIsPlayerOne) {
  std::vector<double> connected;
  for (size_t slot = 0; slot < serverHost->peerCount; slot++) {
    ENetPeer* peer = &serverHost->peers[slot];
    if (peer->state == ENET_PEER_STATE_CONNECTED) connected.push_back(playerIdOfPeer(peer));
  }
  EXPECT_EQ(connected, std::vector<double>{1});
  EXPECT_EQ(serverHost->peerCount, 8u);
  // The id follows from the slot's place in the array, index plus one: slot 0 gives 1 and slot 7
  // gives 8, even though nobody is connected there.
  EXPECT_EQ(playerIdOfPeer(&serverHost->peers[7]), 8);
}
