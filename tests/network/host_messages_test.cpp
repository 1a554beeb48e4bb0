/*
 * Feeds hand-written table texts to the host's message handler and checks both what changes on the
 * host and what its guests are told. Incoming messages skip the network: they are parsed and
 * handled at once, so the players, world items, chat log, clock and banner can be checked straight
 * after. Replies do cross the loopback connections and are collected per guest, which also empties
 * the record, so each collection covers only what followed the one before. A connection has to say
 * "hi" before its other messages count, so most tests admit both guests first and throw away the
 * welcomes.
 */
#include "coop/host_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/save/save_folder.h"
#include "coop/chat.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/value/table_text.h"
#include "tests/network/loopback.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "view/messages.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/state.h"

namespace {

constexpr const char* WRONG_VERSION = "Your game is a different version from the host's. Update both copies!";
// A greeting the host admits: version 2 as a number, with a colour in range.
const std::string HI = "{[\"col\"]=2,[\"n\"]=\"Ann\",[\"t\"]=\"hi\",[\"v\"]=2}";

// Keeps the order of arrival, so comparing with a list of kinds checks the order of sending too.
std::vector<std::string> kindsOf(const std::vector<Value>& messages) {
  std::vector<std::string> kinds;
  for (const Value& m : messages) kinds.push_back(m.getFieldC("t").string);
  return kinds;
}

// This copy hosts its forest and two stand-in guests on loopback are connected to it, in
// slots 0 and 1 (players 1 and 2). Messages are handed to the host's handler as from
// either connection; what the host sends each guest is read back from the wire.
class HostWithGuests : public SaveFolderTest {
 protected:
  // Hosting comes first, because serverHost and its peer slots are used from then on. The order of
  // the remaining steps decides which guest ends up in which slot.
  void SetUp() override {
    SaveFolderTest::SetUp();
    listenForSounds();
    settings.sfx = 1;
    playerName = "Hostess";
    hostCoopGame();
    ASSERT_EQ(coopRole, "host") << coopStatus;
    hosts[serverHost] = {};
    // One guest at a time, each waited for on both ends before the next starts, so that the first
    // takes slot 0 and the second slot 1. peerOf and the player numbers in the tests rest on that.
    for (int connected = 1; connected <= 2; connected++) {
      ENetHost* guest = standInGuest(GAME_PORT);
      ASSERT_NE(guest, nullptr);
      guests.push_back(guest);
      hosts[guest] = {};
      ASSERT_TRUE(
          serviceUntil(hosts, [&] { return hosts[serverHost].connects == connected && hosts[guest].connects == 1; }));
    }
    // Whatever hosting and connecting left behind is dropped, so a sound or banner found later
    // comes from the messages of the test.
    audio::voices.clear();
    banner.reset();
  }
  // The guests are plain ENet pointers that nothing else frees. The host's side is closed before
  // them, and the save folder's own teardown runs last.
  void TearDown() override {
    leaveCoop();
    for (ENetHost* guest : guests) enet_host_destroy(guest);
    SaveFolderTest::TearDown();
  }

  // The guest's index is its slot in the server's peer array; its player number is one higher, so
  // guest 0 is player 1.
  static ENetPeer* peerOf(size_t guest) { return &serverHost->peers[guest]; }

  // Slots that are free, still connecting or already closing are left out. Comparing two of these
  // sets shows which peer a new connection was given.
  static std::set<ENetPeer*> connectedPeers() {
    std::set<ENetPeer*> peers;
    for (size_t slot = 0; slot < serverHost->peerCount; slot++) {
      if (serverHost->peers[slot].state == ENET_PEER_STATE_CONNECTED) peers.insert(&serverHost->peers[slot]);
    }
    return peers;
  }

  // A text that does not parse to a table fails the test here and never reaches the handler, so a
  // typing mistake in a test is not taken for a message the host ignored.
  static void from(size_t guest, const std::string& text) {
    Value message = parsePeerText(text);
    ASSERT_EQ(message.kind, VALUE_TABLE) << text;
    hostHandleMessage(peerOf(guest), message);
  }

  // Everything the host sent each guest since the last call: a closing message follows
  // them on the same reliable channel, so once it is in, so is all before it.
  std::vector<std::vector<Value>> sent() {
    for (size_t i = 0; i < guests.size(); i++) sendToPeer(peerOf(i), newCoopMessage("end"), false);
    std::vector<std::vector<Value>> messages(guests.size());
    EXPECT_TRUE(serviceUntil(hosts, [&] {
      for (size_t i = 0; i < guests.size(); i++) {
        // The empty check has to come first, as back() on an empty list is undefined. The closing
        // message is recognised by its exact text.
        if (hosts[guests[i]].received.empty() || hosts[guests[i]].received.back() != "{[\"t\"]=\"end\"}") return false;
      }
      return true;
    }));
    for (size_t i = 0; i < guests.size(); i++) {
      for (const std::string& text : hosts[guests[i]].received) {
        Value m = parsePeerText(text);
        if (m.getFieldC("t").string != "end") messages[i].push_back(m);
      }
      // Without this the old closing message would still be last at the next call, and the wait
      // would end before anything new had arrived.
      hosts[guests[i]].received.clear();
    }
    return messages;
  }

  // Leaves Ann as player 1 with colour 2 and Bo as player 2 with colour 4. Both welcomes and the
  // joining sounds are used up here, so tests that start with this see only what they cause
  // themselves.
  void bothSayHi() {
    from(0, HI);
    from(1, "{[\"col\"]=4,[\"n\"]=\"Bo\",[\"t\"]=\"hi\",[\"v\"]=2}");
    sent();
    audio::voices.clear();
  }

  // Indexed by slot, in step with peerOf.
  std::vector<ENetHost*> guests;
  // What each ENet host has seen, the server's own included; serviceUntil works on the hosts
  // listed here, so a guest has to be entered before it is waited for.
  std::map<ENetHost*, HostEvents> hosts;
};

}  // namespace

// Guest 1 greets while guest 0 stays silent: the number 2 comes from the connection's slot, not
// from the order of greeting. The "!" is filtered out of the name, and the silent guest is told
// nothing.
TEST_F(HostWithGuests, HiAdmitsTheGuestAndSendsItTheWholeWorld) {
  from(1, "{[\"col\"]=3,[\"n\"]=\"Bo the bold!\",[\"t\"]=\"hi\",[\"v\"]=2}");
  ASSERT_TRUE(remotePlayers.contains(2));
  const RemotePlayer& bo = remotePlayers[2];
  EXPECT_EQ(bo.peer, peerOf(1));
  EXPECT_EQ(bo.name, "Bo the bold");
  EXPECT_TRUE(bo.hasName);
  EXPECT_EQ(bo.facing, "down");
  EXPECT_EQ(bo.shownX, 4500);
  EXPECT_EQ(bo.targetX, 4500);
  EXPECT_EQ(bo.shownY, 3640);
  EXPECT_EQ(bo.targetY, 3640);
  EXPECT_EQ(bo.colour, 3);
  EXPECT_FALSE(bo.moving);
  EXPECT_EQ(message, "Bo the bold joined your forest!");
  std::vector<PlayedSound> sounds = playedSounds();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, "ach");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.6f);

  auto messages = sent();
  EXPECT_TRUE(messages[0].empty());
  ASSERT_EQ(kindsOf(messages[1]), std::vector<std::string>{"welcome"});
  const Value& welcome = messages[1][0];
  EXPECT_EQ(welcome.getFieldC("you").number, 2);
  EXPECT_EQ(welcome.getFieldC("col").number, 3);
  EXPECT_EQ(welcome.getFieldC("host").string, "Hostess");
  // Comparing the tables as text checks all the nested fields at once.
  EXPECT_EQ(valueToText(welcome.getFieldC("items")), valueToText(itemListToValue(worldItems)));
  EXPECT_EQ(welcome.getFieldC("items").getIndex(1).getFieldC("id").number, 1);
  EXPECT_EQ(valueToText(welcome.getFieldC("bushes")), valueToText(bushesToValue()));
  EXPECT_EQ(valueToText(welcome.getFieldC("trees")), valueToText(treesToValue()));
  EXPECT_EQ(valueToText(welcome.getFieldC("tod")), valueToText(timeOfDayToValue()));
}

TEST_F(HostWithGuests, HiWithAnotherVersionIsTurnedAway) {
  // A text "2", another number, nan and no version at all. Unlike item ids and colours, the
  // version is not read from a numeric text.
  for (const char* version : {"[\"v\"]=\"2\"", "[\"v\"]=3", "[\"v\"]=nan", "[\"w\"]=2"}) {
    SCOPED_TRACE(version);
    // Each on a connection of its own: the answer closes it.
    std::set<ENetPeer*> before = connectedPeers();
    ENetHost* guest = standInGuest(GAME_PORT);
    hosts[guest] = {};
    // The two ends learn of the connection at different moments, so both are waited for; otherwise
    // the search below could find no new peer.
    ASSERT_TRUE(
        serviceUntil(hosts, [&] { return hosts[guest].connects == 1 && connectedPeers().size() > before.size(); }));
    ENetPeer* peer = nullptr;
    for (ENetPeer* connected : connectedPeers()) {
      if (!before.contains(connected)) peer = connected;
    }
    hostHandleMessage(peer, parsePeerText(std::string("{[\"n\"]=\"Ann\",[\"t\"]=\"hi\",") + version + "}"));
    ASSERT_TRUE(serviceUntil(hosts, [&] { return hosts[guest].disconnects == 1; }));
    ASSERT_EQ(hosts[guest].received.size(), 1u);
    Value bye = parsePeerText(hosts[guest].received[0]);
    EXPECT_EQ(bye.getFieldC("t").string, "bye");
    EXPECT_EQ(bye.getFieldC("why").string, WRONG_VERSION);
    // A refused guest leaves no trace on the host: no player, no joining message and no sound.
    EXPECT_TRUE(remotePlayers.empty());
    EXPECT_EQ(message, "");
    EXPECT_TRUE(playedSounds().empty());
    // Taken off the list before it is destroyed, or the next wait would service a freed host. It
    // was never put in guests, so TearDown does not free it a second time.
    hosts.erase(guest);
    enet_host_destroy(guest);
  }
}

TEST_F(HostWithGuests, HiColoursOutsideTheFiveBecomeTheFirst) {
  // Fractions are not rounded and out-of-range numbers are not clamped to the nearest colour: 2.5,
  // 6 and -1 all give 1. A numeric text counts as its number, so "3" gives 3 while "red" gives 1.
  const std::pair<const char*, double> cases[] = {
      {"0", 1},   {"6", 1},  {"2.5", 1}, {"\"red\"", 1}, {"nan", 1},
      {"inf", 1}, {"-1", 1}, {"5", 5},   {"1", 1},       {"\"3\"", 3},
  };
  for (const auto& [colour, expected] : cases) {
    SCOPED_TRACE(colour);
    // Each "hi" a little over the resend gap after the last.
    playClock += 2.5;
    from(0, std::string("{[\"col\"]=") + colour + ",[\"n\"]=\"Ann\",[\"t\"]=\"hi\",[\"v\"]=2}");
    EXPECT_EQ(remotePlayers[1].colour, expected);
    auto messages = sent();
    ASSERT_EQ(messages[0].size(), 1u);
    EXPECT_EQ(messages[0][0].getFieldC("col").number, expected);
  }
}

TEST_F(HostWithGuests, ASecondHiStartsTheGuestAfreshWithTheWorldAgainButNotTooOften) {
  from(0, HI);
  // Moved off the arrival point so that a fresh start shows: the target stays 100 when the second
  // "hi" is dropped and returns to 4500 when it is taken.
  remotePlayers[1].targetX = 100;
  remotePlayers[1].shownX = 120;
  sent();
  playClock = 1.9;
  from(0, "{[\"col\"]=5,[\"n\"]=\"Ann2\",[\"t\"]=\"hi\",[\"v\"]=2}");
  EXPECT_EQ(remotePlayers[1].targetX, 100);
  EXPECT_EQ(remotePlayers[1].name, "Ann");
  EXPECT_TRUE(sent()[0].empty());
  playClock = 2;
  // The same text as at 1.9, so only the clock makes the difference; the gap's end itself, 2,
  // already counts as late enough.
  from(0, "{[\"col\"]=5,[\"n\"]=\"Ann2\",[\"t\"]=\"hi\",[\"v\"]=2}");
  EXPECT_EQ(remotePlayers[1].targetX, 4500);
  EXPECT_EQ(remotePlayers[1].shownX, 4500);
  EXPECT_EQ(remotePlayers[1].name, "Ann2");
  EXPECT_EQ(remotePlayers[1].colour, 5);
  EXPECT_EQ(kindsOf(sent()[0]), std::vector<std::string>{"welcome"});
}

// A move, a take and a chat line from a connection that never greeted. The take is not even
// answered with "missed", so such a connection gets no reply at all.
TEST_F(HostWithGuests, MeBeforeHiChangesNothing) {
  size_t count = worldItems.size();
  from(0, "{[\"n\"]=\"Ann\",[\"t\"]=\"me\",[\"x\"]=10,[\"y\"]=20}");
  from(0, "{[\"id\"]=1,[\"t\"]=\"take\"}");
  from(0, "{[\"s\"]=\"hello\",[\"t\"]=\"chat\"}");
  EXPECT_TRUE(remotePlayers.empty());
  EXPECT_EQ(worldItems.size(), count);
  EXPECT_TRUE(chatLog.empty());
  auto messages = sent();
  EXPECT_TRUE(messages[0].empty());
  EXPECT_TRUE(messages[1].empty());
}

TEST_F(HostWithGuests, MeMovesTheTargetWithinTheWorldAndSetsEverythingElse) {
  struct Case {
    std::string fields;
    double x, y;
    std::string facing;
    bool moving, lantern;
    double colour;
    std::string name, hat, eyes;
  };
  // The cases run in order on one player, so what a message leaves alone carries over from the
  // case before. Position changes only when both x and y are numbers, and is clamped to 9000 by
  // 7000: y 99999 gives 7000, and -1e999 overflows to minus infinity and gives 0. A missing or bad
  // colour keeps the last one, unlike in "hi", while facing, moving, lantern, hat and eyes fall
  // back to their defaults. In the last case each ornament is sent in the other's field, so
  // neither is accepted.
  const Case cases[] = {
      {"[\"c\"]=3,[\"d\"]=\"left\",[\"g\"]=\"glasses3d\",[\"h\"]=\"sunhat\",[\"l\"]=true,[\"m\"]=true,"
       "[\"n\"]=\"Ann B!\",[\"x\"]=120.5,[\"y\"]=\"340\"",
       120.5, 340, "left", true, true, 3, "Ann B", "sunhat", "glasses3d"},
      {"[\"x\"]=-5,[\"y\"]=99999", 0, 7000, "down", false, false, 3, "Ann B", "", ""},
      {"[\"x\"]=inf,[\"y\"]=-1e999", 9000, 0, "down", false, false, 3, "Ann B", "", ""},
      // Only "x": the target stays, the rest still follows the message.
      {"[\"c\"]=2,[\"d\"]=\"up\",[\"m\"]=true,[\"n\"]=false,[\"x\"]=50", 9000, 0, "up", true, false, 2, "Ann B", "",
       ""},
      {"[\"x\"]=nan,[\"y\"]=5", 9000, 0, "down", false, false, 2, "Ann B", "", ""},
      {"[\"c\"]=6,[\"d\"]=\"north\",[\"g\"]=\"sunhat\",[\"h\"]=\"glasses\",[\"l\"]=1,[\"m\"]=\"yes\",[\"n\"]=7", 9000,
       0, "down", false, false, 2, "Gloomcap", "", ""},
  };
  from(0, HI);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    from(0, "{[\"t\"]=\"me\"," + c.fields + "}");
    const RemotePlayer& ann = remotePlayers[1];
    EXPECT_EQ(ann.targetX, c.x);
    EXPECT_EQ(ann.targetY, c.y);
    // A move sets only the target; the shown position does not jump with the message.
    EXPECT_EQ(ann.shownX, 4500);
    EXPECT_EQ(ann.facing, c.facing);
    EXPECT_EQ(ann.moving, c.moving);
    EXPECT_EQ(ann.lanternOn, c.lantern);
    EXPECT_EQ(ann.colour, c.colour);
    EXPECT_EQ(ann.name, c.name);
    EXPECT_TRUE(ann.hasName);
    EXPECT_EQ(ann.hat, c.hat);
    EXPECT_EQ(ann.eyes, c.eyes);
  }
  // The one message is the answer to "hi": none of the moves is answered.
  EXPECT_EQ(kindsOf(sent()[0]), std::vector<std::string>{"welcome"});
}

TEST_F(HostWithGuests, AMessageSpeaksOnlyForItsOwnConnection) {
  bothSayHi();
  // A copy, not a reference, or the checks below would compare Bo with himself after the message.
  RemotePlayer bo = remotePlayers[2];
  // Whatever it names, guest 1's message is guest 1's.
  from(0,
       "{[\"id\"]=2,[\"n\"]=\"Bo\",[\"pl\"]={[2]={[\"x\"]=1,[\"y\"]=1}},[\"t\"]=\"me\",[\"you\"]=2,"
       "[\"x\"]=10,[\"y\"]=20}");
  EXPECT_EQ(remotePlayers[1].targetX, 10);
  EXPECT_EQ(remotePlayers[1].name, "Bo");
  EXPECT_EQ(remotePlayers[2].targetX, bo.targetX);
  EXPECT_EQ(remotePlayers[2].colour, bo.colour);
  EXPECT_EQ(remotePlayers[2].peer, peerOf(1));
  EXPECT_EQ(remotePlayers.size(), 2u);
}

TEST_F(HostWithGuests, TwoTakesOfOneItemTheFirstGetsItTheSecondMissesIt) {
  bothSayHi();
  // Ids start at 1, so index 4 holds id 5. Holding the pointer keeps the item alive after its
  // removal, so it can still be searched for, and its table is written out now because the take
  // removes it.
  std::shared_ptr<Item> item = worldItems[4];
  size_t count = worldItems.size();
  std::string table = valueToText(itemToValue(*item));
  from(1, "{[\"id\"]=5,[\"t\"]=\"take\"}");
  from(0, "{[\"id\"]=5,[\"t\"]=\"take\"}");
  EXPECT_EQ(worldItems.size(), count - 1);
  EXPECT_EQ(std::find(worldItems.begin(), worldItems.end(), item), worldItems.end());
  auto messages = sent();
  // The taker gets the item and then hears "gone" like everybody else. The slower guest hears
  // "gone" from the first take before its own take is answered with "missed".
  ASSERT_EQ(kindsOf(messages[1]), (std::vector<std::string>{"got", "gone"}));
  EXPECT_EQ(valueToText(messages[1][0].getFieldC("it")), table);
  EXPECT_EQ(messages[1][1].getFieldC("id").number, 5);
  ASSERT_EQ(kindsOf(messages[0]), (std::vector<std::string>{"gone", "missed"}));
  EXPECT_EQ(messages[0][0].getFieldC("id").number, 5);
}

TEST_F(HostWithGuests, TakesThatNameNoItemMiss) {
  bothSayHi();
  // The third item still lies in the world but has lost its id, so the take of id 3 below finds
  // nothing.
  worldItems[2]->hasId = false;
  size_t count = worldItems.size();
  for (const char* take : {"{[\"t\"]=\"take\"}", "{[\"id\"]=\"x\",[\"t\"]=\"take\"}", "{[\"id\"]=nan,[\"t\"]=\"take\"}",
                           "{[\"id\"]=3,[\"t\"]=\"take\"}", "{[\"id\"]=99999,[\"t\"]=\"take\"}"}) {
    from(0, take);
  }
  // A numeric text names the item all the same.
  from(0, "{[\"id\"]=\" 4 \",[\"t\"]=\"take\"}");
  EXPECT_EQ(worldItems.size(), count - 1);
  auto messages = sent();
  // Five bad takes give five misses, told only to the one who asked; the "gone" of the good take
  // reaches both guests.
  EXPECT_EQ(kindsOf(messages[0]),
            (std::vector<std::string>{"missed", "missed", "missed", "missed", "missed", "got", "gone"}));
  EXPECT_EQ(kindsOf(messages[1]), std::vector<std::string>{"gone"});
}

TEST_F(HostWithGuests, TakingTheBlueFlowerMarksItFound) {
  bothSayHi();
  // The item keeps id 1, so the take below names it; only its kind and colour are changed to make
  // it the blue flower.
  worldItems[0]->kind = "tea";
  worldItems[0]->blue = true;
  from(0, "{[\"id\"]=1,[\"t\"]=\"take\"}");
  EXPECT_TRUE(storyFlags["bluefound"]);
}

TEST_F(HostWithGuests, DropsComeBackAsNewItemsOnlyForWhatCanBePicked) {
  struct Case {
    std::string it;
    bool added;
    std::string kind = "";
    bool blue = false;
    double q = 0, x = 0, y = 0;
  };
  // Only kind, blue, q, x and y are taken from the message. Quality loses its fraction and is held
  // to 0 to 100, so 55.9 gives 55 and "120" gives 100; places are held 30 inside the world's
  // edges, so y 9999 gives 6970. Blue holds only for tea and only as a true boolean, so 1 does not
  // count. Kinds are matched by exact case, and a quality or place that is no number refuses the
  // whole drop.
  const Case cases[] = {
      {"[\"kind\"]=\"coffee\",[\"q\"]=55.9,[\"x\"]=100,[\"y\"]=200", true, "coffee", false, 55, 100, 200},
      {"[\"blue\"]=true,[\"kind\"]=\"tea\",[\"q\"]=99,[\"x\"]=100,[\"y\"]=200", true, "tea", true, 99, 100, 200},
      {"[\"blue\"]=true,[\"kind\"]=\"matcha\",[\"q\"]=9,[\"x\"]=100,[\"y\"]=200", true, "matcha", false, 9, 100, 200},
      {"[\"blue\"]=1,[\"kind\"]=\"tea\",[\"q\"]=9,[\"x\"]=100,[\"y\"]=200", true, "tea", false, 9, 100, 200},
      {"[\"hidden\"]=true,[\"id\"]=3,[\"kind\"]=\"tea\",[\"q\"]=\"120\",[\"sel\"]=2,[\"x\"]=1,[\"y\"]=9999", true,
       "tea", false, 100, 30, 6970},
      {"[\"kind\"]=\"coffee\",[\"q\"]=-inf,[\"x\"]=inf,[\"y\"]=-1e999", true, "coffee", false, 0, 8970, 30},
      {"[\"kind\"]=\"berry\",[\"q\"]=50,[\"x\"]=100,[\"y\"]=200", false},
      {"[\"kind\"]=\"blossom\",[\"q\"]=50,[\"x\"]=100,[\"y\"]=200", false},
      {"[\"kind\"]=\"Coffee\",[\"q\"]=50,[\"x\"]=100,[\"y\"]=200", false},
      {"[\"q\"]=50,[\"x\"]=100,[\"y\"]=200", false},
      {"[\"kind\"]=\"coffee\",[\"q\"]=nan,[\"x\"]=100,[\"y\"]=200", false},
      {"[\"kind\"]=\"coffee\",[\"q\"]=50,[\"x\"]=\"here\",[\"y\"]=200", false},
      {"[\"kind\"]=\"coffee\",[\"q\"]=50,[\"y\"]=200", false},
  };
  bothSayHi();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.it);
    size_t count = worldItems.size();
    // Read before the drop, since the new item has to take the host's next id, whatever id the
    // message carries.
    double id = nextItemId;
    from(0, "{[\"it\"]={" + c.it + "},[\"t\"]=\"drop\"}");
    auto messages = sent();
    if (!c.added) {
      EXPECT_EQ(worldItems.size(), count);
      EXPECT_TRUE(messages[0].empty());
      EXPECT_TRUE(messages[1].empty());
      continue;
    }
    ASSERT_EQ(worldItems.size(), count + 1);
    const Item& item = *worldItems.back();
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.blue, c.blue);
    EXPECT_EQ(item.q, c.q);
    EXPECT_EQ(item.x, c.x);
    EXPECT_EQ(item.y, c.y);
    EXPECT_FALSE(item.hidden);
    EXPECT_EQ(item.sel, 0);
    EXPECT_EQ(item.id, id);
    // Everybody hears of it, the dropper too.
    for (const auto& toGuest : messages) {
      ASSERT_EQ(kindsOf(toGuest), std::vector<std::string>{"add"});
      EXPECT_EQ(valueToText(toGuest[0].getFieldC("it")), valueToText(itemToValue(item)));
    }
  }
  // An item that is no table, and no item at all.
  from(0, "{[\"it\"]=5,[\"t\"]=\"drop\"}");
  from(0, "{[\"t\"]=\"drop\"}");
  EXPECT_TRUE(sent()[0].empty());
}

TEST_F(HostWithGuests, DropsStopAtAThousandWorldItems) {
  bothSayHi();
  while (worldItems.size() < WORLD_ITEMS_LIMIT - 1) worldItems.push_back(itemAt(50, 50));
  const std::string drop = "{[\"it\"]={[\"kind\"]=\"coffee\",[\"q\"]=5,[\"x\"]=100,[\"y\"]=200},[\"t\"]=\"drop\"}";
  // One place is left: the first drop fills it, the second is refused without an answer, so a
  // single "add" arrives.
  from(0, drop);
  from(0, drop);
  EXPECT_EQ(worldItems.size(), WORLD_ITEMS_LIMIT);
  EXPECT_EQ(kindsOf(sent()[0]), std::vector<std::string>{"add"});
}

TEST_F(HostWithGuests, RegrowAddsAnIngredientUpToThreeHundredItems) {
  bothSayHi();
  // One below the limit, so the first request adds the 300th item and the second adds nothing. The
  // announcement is read at guest 1 although guest 0 asked, which shows that it goes to both.
  worldItems.resize(299);
  from(0, "{[\"t\"]=\"regrow\"}");
  ASSERT_EQ(worldItems.size(), 300u);
  EXPECT_TRUE(worldItems.back()->hasId);
  EXPECT_EQ(kindsOf(sent()[1]), std::vector<std::string>{"add"});
  from(0, "{[\"t\"]=\"regrow\"}");
  EXPECT_EQ(worldItems.size(), 300u);
  EXPECT_TRUE(sent()[1].empty());
}

TEST_F(HostWithGuests, WakeEndsTheNightOnceAndSaves) {
  bothSayHi();
  // With the file gone, its presence later tells whether a wake saved the game.
  fs::remove(dir / SAVE_FILE_NAME);
  timeOfDay = TimeOfDay{"day", 200, 4};
  from(1, "{[\"t\"]=\"wake\"}");
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 200);
  EXPECT_EQ(timeOfDay.day, 4);
  EXPECT_FALSE(banner);
  EXPECT_FALSE(fs::exists(dir / SAVE_FILE_NAME));

  timeOfDay = TimeOfDay{"night", 300, 4};
  from(1, "{[\"t\"]=\"wake\"}");
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 5);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, "GOOD MORNING!");
  EXPECT_EQ(banner->text, "Bo slept in the tent. Day 5 begins.");
  EXPECT_EQ(readSaveTable().getFieldC("tod").getFieldC("day").number, 5);
  // A second sleeper in the same night.
  timeOfDay.t = 3;
  // The first wake already made it day, so this one is ignored; the clock staying at 3 shows that
  // the morning did not start again.
  from(0, "{[\"t\"]=\"wake\"}");
  EXPECT_EQ(timeOfDay.day, 5);
  EXPECT_EQ(timeOfDay.t, 3);
  // A guest's sleep does not count among the host's own nights.
  EXPECT_EQ(stats.nights, 0);
  // The last day a clock counts has no next one.
  timeOfDay = TimeOfDay{"night", 300, LAST_DAY};
  from(1, "{[\"t\"]=\"wake\"}");
  EXPECT_EQ(timeOfDay.day, LAST_DAY);
  EXPECT_EQ(banner->text, "Bo slept in the tent. Day 1000000000 begins.");
}

TEST_F(HostWithGuests, ChatIsLoggedAndRelayedToEveryoneWithTheSendersName) {
  bothSayHi();
  playClock = 33;
  // The name in the message is a false one: the log and the relay take name and colour from the
  // player's record on the host. The tab becomes a space and the ends are trimmed.
  from(1, "{[\"n\"]=\"Ann\",[\"s\"]=\"  hi\\tall  \",[\"t\"]=\"chat\"}");
  ASSERT_EQ(chatLog.size(), 1u);
  EXPECT_EQ(chatLog[0].name, "Bo");
  EXPECT_EQ(chatLog[0].colour, 4);
  EXPECT_EQ(chatLog[0].text, "hi all");
  EXPECT_EQ(chatLog[0].time, 33);
  std::vector<PlayedSound> sounds = playedSounds();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, "click");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.6f);
  // The sender gets its own line back as well.
  for (const auto& toGuest : sent()) {
    ASSERT_EQ(toGuest.size(), 1u);
    EXPECT_EQ(valueToText(toGuest[0]), "{[\"c\"]=4,[\"n\"]=\"Bo\",[\"s\"]=\"hi all\",[\"t\"]=\"chat\"}");
  }
}

TEST_F(HostWithGuests, ChatThatCleansToNothingIsNeitherLoggedNorRelayedNorHeard) {
  bothSayHi();
  // Blanks only, a number and no text at all: the 5 is not turned into a line reading "5".
  for (const char* chat :
       {"{[\"s\"]=\" \\t \",[\"t\"]=\"chat\"}", "{[\"s\"]=5,[\"t\"]=\"chat\"}", "{[\"t\"]=\"chat\"}"}) {
    from(0, chat);
  }
  EXPECT_TRUE(chatLog.empty());
  EXPECT_TRUE(playedSounds().empty());
  auto messages = sent();
  EXPECT_TRUE(messages[0].empty());
  EXPECT_TRUE(messages[1].empty());
}

TEST_F(HostWithGuests, OtherKindsAreIgnored) {
  bothSayHi();
  std::string world = valueToText(itemListToValue(worldItems));
  // Kinds that a host sends, a kind that is no text, no kind, and a known kind in the wrong case.
  // A guest's "bye" does not end the hosting either.
  for (const char* text : {"{[\"t\"]=\"welcome\",[\"items\"]={}}", "{[\"t\"]=\"gone\",[\"id\"]=1}", "{[\"t\"]=\"bye\"}",
                           "{[\"t\"]=5}", "{[\"id\"]=1}", "{[\"t\"]=\"TAKE\",[\"id\"]=1}"}) {
    from(0, text);
  }
  EXPECT_EQ(valueToText(itemListToValue(worldItems)), world);
  EXPECT_EQ(coopRole, "host");
  auto messages = sent();
  EXPECT_TRUE(messages[0].empty());
}

TEST_F(HostWithGuests, TheHostsOwnLineIsShownAtOnceAndSentToEveryGuestUnderItsName) {
  bothSayHi();
  playClock = 40;
  beginChatTyping();
  // This line goes through the typing box instead of the message handler. It is trimmed at the
  // ends, and the two bytes of the accented letter come through whole.
  chatInput = "  good morning \xC3\xA9 ";
  handleChatKey("return");
  EXPECT_FALSE(chatTyping);
  ASSERT_EQ(chatLog.size(), 1u);
  EXPECT_EQ(chatLog[0].name, "Hostess");
  // Colour 0 lies outside the guests' range of 1 to 5 and stands for the host.
  EXPECT_EQ(chatLog[0].colour, 0);
  EXPECT_EQ(chatLog[0].text, "good morning \xC3\xA9");
  EXPECT_EQ(chatLog[0].time, 40);
  for (const auto& toGuest : sent()) {
    ASSERT_EQ(toGuest.size(), 1u);
    EXPECT_EQ(valueToText(toGuest[0]), "{[\"c\"]=0,[\"n\"]=\"Hostess\",[\"s\"]=\"good morning \xC3\xA9\",[\"t\"]=\"chat\"}");
  }
}

TEST_F(HostWithGuests, ARoguesChatReachesEveryGuestCleanedOrNotAtAll) {
  Value hi = parsePeerText(HI);
  // The length is given because the text holds a zero byte, where a plain literal would stop; 35
  // bytes reach as far as the R. The literal is split after \x01 because the letters A to F would
  // otherwise be read as more digits of that escape.
  hi.set("n", textValue(std::string("\x1b[31mRogue<b>!!\0\x01" "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 35)));
  hostHandleMessage(peerOf(0), hi);
  from(1, "{[\"col\"]=4,[\"n\"]=\"Bo\",[\"t\"]=\"hi\",[\"v\"]=2}");
  sent();
  std::string tenKilobytes;
  for (int i = 0; i < 10240; i++) tenKilobytes += char('a' + i % 26);
  const std::vector<std::string> chats = {
      "a\x01\x02\x7F\x1B[2Jb\n\rc",
      "bad \xFF\xFE utf \xC3",
      "\xED\xA0\x80 surrogate",
      tenKilobytes,
      std::string(5000, '\x01'),
      "\xF0\x9F\x98\x80 fine",
  };
  for (const std::string& chat : chats) {
    Value message = newCoopMessage("chat");
    message.set("s", textValue(chat));
    // The message is built as a value and handed over directly, so the raw bytes reach the handler
    // without passing through the text parser first.
    hostHandleMessage(peerOf(0), message);
  }
  for (const auto& toGuest : sent()) {
    ASSERT_EQ(toGuest.size(), 5u);  // the line of control bytes only cleans to nothing
    for (const Value& line : toGuest) {
      const std::string& text = line.getFieldC("s").string;
      // Counted in characters, not bytes, so a line of multi-byte letters may be longer than 100
      // bytes.
      int length = utf8Length(text);
      EXPECT_GE(length, 1) << text;
      EXPECT_LE(length, 100) << text;
      // Cleaning the line again changes nothing, so no control characters are left in it; the name
      // is checked in the same way below.
      EXPECT_EQ(blankControlChars(text), text);
      const std::string& name = line.getFieldC("n").string;
      EXPECT_LE(name.size(), 16u);
      EXPECT_EQ(filterTypedText(name, NAME_EXTRAS), name);
    }
    // Each control byte becomes one space and inner spaces are not merged: four after the "a", two
    // before the "c".
    EXPECT_EQ(toGuest[0].getFieldC("s").string, "a    [2Jb  c");
    // Bytes that are not valid UTF-8 are removed rather than blanked, so only the two spaces
    // around them remain, and the end is trimmed.
    EXPECT_EQ(toGuest[1].getFieldC("s").string, "bad  utf");
    EXPECT_EQ(toGuest[3].getFieldC("s").string, tenKilobytes.substr(0, 100));
    // The fifth chat vanished, so the sixth arrives at index 4.
    EXPECT_EQ(toGuest[4].getFieldC("s").string, "\xF0\x9F\x98\x80 fine");
    // What is left of the name after filtering is cut at 16 characters: 9 up to the "b", then A to
    // G.
    EXPECT_EQ(toGuest[0].getFieldC("n").string, "31mRoguebABCDEFG");
  }
  EXPECT_EQ(chatLog.size(), 5u);
}
