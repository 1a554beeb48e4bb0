/*
 * Starts, joins, fails and leaves co-op games by calling the session functions directly, then
 * checks the global state they share: role, status line, screen, sockets, world and save file.
 * Each test gets its own save folder from the fixture, which also leaves any game still open, even
 * after a failed ASSERT. That matters because the game and discovery ports are fixed, and a socket
 * left open would make hosting fail in the next test. Joins are only begun: no frame runs between
 * joinByAddress() and the checks, so an attempt stays pending. Frames advance only where a test
 * calls updateFrame(), which makes the banner timings exact.
 */
#include "coop/session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <random>

#include "app/actions.h"
#include "app/update.h"
#include "app/save/folder_owner.h"
#include "app/save/save_folder.h"
#include "coop/chat.h"
#include "coop/discovery.h"
#include "coop/found_games.h"
#include "runtime/value/table_text.h"
#include "tests/network/loopback.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "view/messages.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/story.h"

namespace {

constexpr const char* BAD_ADDRESS = "That address doesn't look right.";
constexpr const char* PORT_TAKEN = "Couldn't open port 22122. Is a co-op game already open on this computer?";

// In network byte order, as ENet stores it in a peer's address, so the two compare without
// conversion.
enet_uint32 loopbackHost() {
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  return address.host;
}

// A failed getsockopt() leaves the 0, which looks like an option that is off, so callers assert
// first that the socket is open.
int socketOption(int socket, int option) {
  int value = 0;
  socklen_t size = sizeof value;
  getsockopt(socket, SOL_SOCKET, option, &value, &size);
  return value;
}

// On a bad socket fcntl() returns -1, whose bits include O_NONBLOCK, and the answer would be true.
// Here too the callers assert an open socket first.
bool isNonBlocking(int socket) { return (fcntl(socket, F_GETFL) & O_NONBLOCK) != 0; }

// Hosting gives ids from 1 upwards in list order and leaves nextItemId one past the last: three
// items get 1, 2 and 3, and the next id is 4. The ASSERT ends only this helper, not the test that
// calls it.
void expectItemsNumberedInListOrder() {
  ASSERT_FALSE(worldItems.empty());
  for (size_t i = 0; i < worldItems.size(); i++) {
    EXPECT_TRUE(worldItems[i]->hasId);
    EXPECT_EQ(worldItems[i]->id, double(i + 1));
  }
  EXPECT_EQ(nextItemId, double(worldItems.size() + 1));
}

class CoopSession : public SaveFolderTest {
 protected:
  // As at the game's start-up, the save folder's lock is held before any co-op step, so
  // the counts of open descriptors below see only what co-op opens and closes.
  void SetUp() override {
    SaveFolderTest::SetUp();
    claimSaveFolders();
  }
  void TearDown() override {
    // Leaving comes before the base's teardown because a guest who leaves writes its progress,
    // which has to go into this test's folder.
    leaveCoop();
    SaveFolderTest::TearDown();
  }
  static fs::path savedFile() { return savePath(SAVE_FILE_NAME); }
};

}  // namespace

TEST_F(CoopSession, TypedAddressesAndWhatTheyJoin) {
  struct Case {
    std::string typed;
    std::string status;
    int port;  // 0: nothing joined
  };
  // Blanks around the whole text are dropped, an empty port means 22122, and leading zeros are
  // read as decimal, so "007" is port 7. A blank before the colon or inside the text is refused.
  // The last row holds a NUL byte, so its strings carry explicit lengths: 9 + 1 + 1 = 11 typed,
  // and 14 + 11 + 1 = 26 in the status. Without them the text would end at the NUL and become the
  // valid 127.0.0.1.
  const Case cases[] = {
      {"127.0.0.1", "Joining 127.0.0.1...", 22122},
      {"127.0.0.1:23000", "Joining 127.0.0.1...", 23000},
      {"localhost:   ", "Joining localhost...", 22122},
      {"localhost   ", "Joining localhost...", 22122},
      {"\t localhost\r\n", "Joining localhost...", 22122},
      {"  127.0.0.1:23000  ", "Joining 127.0.0.1...", 23000},
      {"127.0.0.1:", "Joining 127.0.0.1...", 22122},
      {"127.0.0.1:65535", "Joining 127.0.0.1...", 65535},
      {"127.0.0.1:007", "Joining 127.0.0.1...", 7},
      {"", BAD_ADDRESS, 0},
      {"    ", BAD_ADDRESS, 0},
      {":23000", BAD_ADDRESS, 0},
      {"127.0.0.1 23000", BAD_ADDRESS, 0},
      {"127.0.0.1 :23000", BAD_ADDRESS, 0},
      {"127.0.0.1::", BAD_ADDRESS, 0},
      {"127.0.0.1::23000", BAD_ADDRESS, 0},
      {"127.0.0.1:23000abc", BAD_ADDRESS, 0},
      {"127.0.0.1:23a", BAD_ADDRESS, 0},
      {"127.0.0.1:23000 x", BAD_ADDRESS, 0},
      // A 16-bit port would wrap these round to another port.
      {"127.0.0.1:65536", BAD_ADDRESS, 0},
      {"127.0.0.1:87658", BAD_ADDRESS, 0},
      {"127.0.0.1:" + std::string(300, '9'), BAD_ADDRESS, 0},
      {"no-such-host.invalid", "Couldn't find no-such-host.invalid.", 0},
      {"no-such-host.invalid:23000", "Couldn't find no-such-host.invalid.", 0},
      {std::string("127.0.0.1\0x", 11), std::string("Couldn't find 127.0.0.1\0x.", 26), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gameState = "coopfind";
    // A leftover text, so that a row passes only if this very call wrote the status.
    coopStatus = "old";
    joinByAddress(c.typed);
    EXPECT_EQ(coopStatus, c.status);
    EXPECT_EQ(gameState, "coopfind");
    EXPECT_EQ(coopRole, "");
    if (c.port == 0) {
      EXPECT_EQ(clientHost, nullptr);
      EXPECT_EQ(hostPeer, nullptr);
      EXPECT_FALSE(joiningCoop);
      continue;
    }
    ASSERT_NE(hostPeer, nullptr);
    EXPECT_NE(clientHost, nullptr);
    EXPECT_EQ(hostPeer->address.port, c.port);
    EXPECT_EQ(hostPeer->address.host, loopbackHost());
    EXPECT_TRUE(joiningCoop);
    EXPECT_EQ(joinWait, 0);
    // Closes this attempt, so that a refused address in the next row finds no client host left
    // over from this one.
    leaveCoop();
  }
}

// Each round deletes the save that the hosting before it wrote. The tea recipe and the 3 brews
// exist only in memory, and hosting must drop them, as there is no file to carry progress from.
// The next test puts the same progress into a file, and there it survives.
TEST_F(CoopSession, HostingWithoutASaveMakesAndSavesANewForestAndShowsTheIntro) {
  // hasSave may also be out of date: without a save to load, the forest is new all the same.
  for (bool thoughtSaved : {false, true}) {
    SCOPED_TRACE(thoughtSaved);
    fs::remove(savedFile());
    seedRandom(7);
    recipeBook["tea"] = RecipeEntry{50, {}};
    brewCount = 3;
    hasSave = thoughtSaved;
    gameState = "coop";
    banner.reset();
    hostCoopGame();
    EXPECT_EQ(coopRole, "host");
    EXPECT_NE(serverHost, nullptr);
    EXPECT_EQ(gameState, "story");
    ASSERT_TRUE(storyOverlay);
    EXPECT_EQ(storyOverlay->pages, STORY_PAGES.intro);
    EXPECT_EQ(storyOverlay->returnState, "play");
    EXPECT_TRUE(gameStarted);
    EXPECT_TRUE(recipeBook.empty());
    EXPECT_EQ(brewCount, 0);
    // Saved as a solo game, before the items were numbered.
    Value saved = readSaveTable();
    ASSERT_EQ(saved.kind, VALUE_TABLE);
    EXPECT_EQ(saved.getFieldC("items").len(), int(worldItems.size()));
    EXPECT_EQ(saved.getFieldC("items").getIndex(1).getFieldC("id").kind, VALUE_NIL);
    expectItemsNumberedInListOrder();
    EXPECT_EQ(ownAddress, "this computer");
    // The pages hide the HUD; the banner waits for them.
    EXPECT_FALSE(banner);
    leaveCoop();
  }
}

// A player who has only been a guest so far hosts a forest of their own: it is new, and
// the progress of the co-op games goes on in it.
TEST_F(CoopSession, HostingWithProgressKeptWithoutAForestCarriesItIntoTheNewForest) {
  // This save has a recipe book and a brew count but no "items", so there is progress to load and
  // no forest.
  writeText(savedFile(), R"(return {["book"]={["tea"]={["best"]=50}},["brews"]=3,["ver"]=2})");
  hasSave = false;
  hostCoopGame();
  EXPECT_EQ(gameState, "story") << "a new forest";
  EXPECT_EQ(brewCount, 3);
  EXPECT_EQ(recipeBook.count("tea"), 1u);
  // The new forest is written to the same file, so the old brew count must be in what was written,
  // or the player's progress would be lost from disk.
  Value saved = readSaveTable();
  ASSERT_EQ(saved.kind, VALUE_TABLE);
  EXPECT_EQ(saved.getFieldC("brews").number, 3);
  leaveCoop();
}

// The intro pages of a new forest are read for longer than a banner lasts: the host's
// banner waits for them to close and then shows its whole five seconds in the forest. A
// banner raised while they show still counts down as ever.
TEST_F(CoopSession, TheNewForestsBannerShowsItsWholeTimeOnceTheIntroCloses) {
  fs::remove(savedFile());
  hasSave = false;
  hostCoopGame();
  ASSERT_EQ(gameState, "story");
  showBanner("A NEW DAY", "You stayed up all night. Dawn finally breaks!");
  // 60 frames of 0.1 s make 6 s, more than a banner's five: the one raised above has run out,
  // while the host's own still waits.
  for (int i = 0; i < 60; i++) updateFrame(0.1);
  EXPECT_EQ(gameState, "story");
  EXPECT_FALSE(banner);

  closeStory();
  updateFrame(0.1);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, "CO-OP IS OPEN");
  EXPECT_EQ(banner->text, "Family on your Wi-Fi can press Find co-op now. Your address: this computer");
  // 48 frames and the one that raised the banner make 4.9 s. The last step is 0.2 s rather than
  // 0.1 s, ending at 5.1 s, so that rounding in the summed times cannot decide the result.
  for (int i = 0; i < 48; i++) updateFrame(0.1);
  EXPECT_TRUE(banner) << "4.9 s after the pages closed";
  updateFrame(0.2);
  EXPECT_FALSE(banner);
  // Raised once: later frames and stories bring it back no more.
  showStory(STORY_PAGES.firstBrew, "play");
  closeStory();
  updateFrame(0.1);
  EXPECT_FALSE(banner);
}

// A banner held back for the pages is dropped with the game it announced.
TEST_F(CoopSession, LeavingUnderTheIntroDropsTheWaitingBanner) {
  fs::remove(savedFile());
  hasSave = false;
  hostCoopGame();
  ASSERT_EQ(gameState, "story");
  leaveCoop();
  closeStory();
  updateFrame(0.1);
  EXPECT_FALSE(banner);
}

TEST_F(CoopSession, HostingWithASaveLoadsItAndGoesStraightToPlay) {
  seedRandom(11);
  startNewForest(NewForestProgress::None);
  // Ids from an earlier hosting are given anew.
  worldItems[0]->id = 99;
  // The id 99 goes into the save, where it tells the file's numbering from the one that hosting
  // gives.
  worldItems[0]->hasId = true;
  storyFlags["first"] = true;
  saveGame();
  std::string savedItems = valueToText(itemListToValue(worldItems));
  size_t savedCount = worldItems.size();
  // Memory is emptied, so that whatever the checks find after hosting can only have come from the
  // file.
  worldItems.clear();
  storyFlags.clear();
  player.reset();
  gameStarted = false;
  gameState = "coop";
  hasSave = true;

  hostCoopGame();
  EXPECT_EQ(coopRole, "host");
  EXPECT_EQ(gameState, "play");
  EXPECT_FALSE(storyOverlay);
  EXPECT_TRUE(gameStarted);
  EXPECT_TRUE(storyFlags["first"]);
  ASSERT_EQ(worldItems.size(), savedCount);
  expectItemsNumberedInListOrder();
  // In memory the first item now has id 1, but the file still says 99: nothing was saved after the
  // numbering.
  EXPECT_EQ(readSaveTable().getFieldC("items").getIndex(1).getFieldC("id").number, 99);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, "CO-OP IS OPEN");
}

TEST_F(CoopSession, HostingTwiceClosesTheFirstGameBeforeOpeningTheSecond) {
  hostCoopGame();
  ASSERT_EQ(coopRole, "host");
  // Counted with one game open. A second game that left the first one's sockets behind would raise
  // the count, and would also find the port taken and put that in the status.
  long open = openDescriptorCount();
  hostCoopGame();
  EXPECT_EQ(coopRole, "host");
  EXPECT_EQ(coopStatus, "");
  EXPECT_NE(serverHost, nullptr);
  EXPECT_NE(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_EQ(openDescriptorCount(), open);
}

TEST_F(CoopSession, ATakenGamePortChangesNothingButTheStatus) {
  listenForSounds();
  seedRandom(5);
  generateWorld();
  gameStarted = true;
  gameState = "coop";
  // Items and trees as text, a snapshot that shows any change to the world when it is compared
  // after the refused hosting.
  std::string world = valueToText(itemListToValue(worldItems)) + valueToText(treesToValue());
  ENetSocket held = holdPort(GAME_PORT);
  ASSERT_NE(held, ENET_SOCKET_NULL);

  hostCoopGame();
  // Released before the checks, so that the port is free again for later tests whatever they find.
  enet_socket_destroy(held);
  EXPECT_EQ(coopStatus, PORT_TAKEN);
  EXPECT_EQ(coopRole, "");
  EXPECT_EQ(serverHost, nullptr);
  EXPECT_EQ(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_EQ(gameState, "coop");
  EXPECT_EQ(valueToText(itemListToValue(worldItems)) + valueToText(treesToValue()), world);
  EXPECT_FALSE(worldItems[0]->hasId);
  EXPECT_FALSE(banner);
  EXPECT_TRUE(playedSounds().empty());
}

TEST_F(CoopSession, TheAnswererListensWithoutBroadcastAndLeavingFreesBothPorts) {
  hostCoopGame();
  ASSERT_NE(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_TRUE(isNonBlocking(discoverySocket));
  // Answering a search goes to one address and needs no broadcast permission. The searching side
  // keeps its socket in the same variable but must have the option on, or the system refuses its
  // broadcasts.
  EXPECT_EQ(socketOption(discoverySocket, SO_BROADCAST), 0);
  EXPECT_FALSE(isPortFree(GAME_PORT));
  EXPECT_FALSE(isPortFree(DISCOVERY_PORT));
  leaveCoop();
  EXPECT_EQ(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_TRUE(isPortFree(GAME_PORT));
  EXPECT_TRUE(isPortFree(DISCOVERY_PORT));
}

TEST_F(CoopSession, WithTheDiscoveryPortTakenTheGameIsHostedWithoutAnswerer) {
  ENetSocket held = holdPort(DISCOVERY_PORT);
  ASSERT_NE(held, ENET_SOCKET_NULL);
  // Counted after the port is held, so that the holding socket is in both counts and the
  // difference is only what hosting opened.
  long open = openDescriptorCount();
  hostCoopGame();
  EXPECT_EQ(coopRole, "host");
  EXPECT_EQ(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_EQ(ownAddress, "this computer");
  // Only the game's own socket stayed open: the refused answerer and the address probe
  // were closed.
  EXPECT_EQ(openDescriptorCount(), open + 1);
  enet_socket_destroy(held);
}

// ENet gives a new host its own default limits, so each place that creates one has to set these.
// The server's are read first, because findCoopGames() ends the hosting and clears serverHost.
TEST_F(CoopSession, EveryEnetHostGetsTheDataLimits) {
  hostCoopGame();
  ASSERT_NE(serverHost, nullptr);
  EXPECT_EQ(serverHost->maximumPacketSize, COOP_DATA_LIMIT);
  EXPECT_EQ(serverHost->maximumWaitingData, COOP_DATA_LIMIT);
  findCoopGames();
  joinByAddress("127.0.0.1");
  ASSERT_NE(clientHost, nullptr);
  EXPECT_EQ(clientHost->peerCount, 64u);
  EXPECT_EQ(clientHost->maximumPacketSize, COOP_DATA_LIMIT);
  EXPECT_EQ(clientHost->maximumWaitingData, COOP_DATA_LIMIT);
}

TEST_F(CoopSession, TheHostMenuActionOpensTheGame) {
  gameState = "coop";
  menuIndex = 2;
  activateMenuAction("host");
  EXPECT_EQ(coopRole, "host");
  EXPECT_EQ(gameState, "story");
  EXPECT_EQ(menuIndex, 1);
}

// Begins from a hosted game with a stale value in each field of the search, so that a reset left
// out shows up. The host's answerer and the search share discoverySocket, so the game has to be
// closed before the search opens its own.
TEST_F(CoopSession, FindingStartsAFreshSearchWithABroadcastSocket) {
  hostCoopGame();
  foundGames["10.0.0.9:22122"] = FoundGame{"10.0.0.9:22122", "Ann", 0};
  foundGameList = {FoundGame{"10.0.0.9:22122", "Ann", 0}};
  probeTimer = 0.5;
  coopStatus = "old";
  typingAddress = true;
  menuIndex = 3;
  findCoopGames();
  EXPECT_EQ(coopRole, "");
  EXPECT_EQ(serverHost, nullptr);
  EXPECT_TRUE(isPortFree(GAME_PORT));
  EXPECT_TRUE(foundGames.empty());
  EXPECT_TRUE(foundGameList.empty());
  EXPECT_EQ(probeTimer, 0);
  EXPECT_EQ(coopStatus, "");
  EXPECT_FALSE(typingAddress);
  EXPECT_EQ(gameState, "coopfind");
  EXPECT_EQ(menuIndex, 1);
  ASSERT_NE(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_TRUE(isNonBlocking(discoverySocket));
  EXPECT_EQ(socketOption(discoverySocket, SO_BROADCAST), 1);
}

TEST_F(CoopSession, AGuestSavesItsOwnProgressOnceMoreThenDropsTheHostsWorld) {
  seedRandom(3);
  startNewForest(NewForestProgress::None);
  // The player's own forest as it stands on disk, taken before the guest's world replaces the one
  // in memory.
  std::string ownWorld = valueToText(readSaveTable().getFieldC("items"));
  // Now a guest in another forest, with a chat going on.
  coopRole = "guest";
  // Leaving must join two sources: the brew count of 6 from memory, and the items from the file.
  // The single item set below belongs to the host's world and must not replace them.
  brewCount = 6;
  worldItems = {itemAt(10, 10)};
  backpack = {itemAt(20, 20)};
  chatLog.push_back({"Ann", 2, "hello", 0});
  chatTyping = true;
  chatInput = "he";
  typingAddress = true;
  remotePlayers[0] = RemotePlayer{};
  // Deliberately out of date: leaving has to set it again, since a save with a forest exists.
  hasSave = false;

  leaveCoop();
  Value saved = readSaveTable();
  EXPECT_EQ(saved.getFieldC("brews").number, 6);
  EXPECT_EQ(valueToText(saved.getFieldC("items")), ownWorld);
  EXPECT_TRUE(hasSave);
  EXPECT_EQ(coopRole, "");
  EXPECT_FALSE(gameStarted);
  EXPECT_FALSE(player);
  EXPECT_TRUE(worldItems.empty());
  EXPECT_TRUE(bushes.empty());
  EXPECT_TRUE(trees.empty());
  EXPECT_TRUE(backpack.empty());
  EXPECT_TRUE(chatLog.empty());
  EXPECT_FALSE(chatTyping);
  EXPECT_EQ(chatInput, "");
  EXPECT_FALSE(typingAddress);
  EXPECT_TRUE(remotePlayers.empty());
}

TEST_F(CoopSession, AGuestWithoutASaveFileLeavesWithItsProgressAndNoSave) {
  coopRole = "guest";
  gameStarted = true;
  player.emplace();
  worldItems = {itemAt(10, 10)};
  brewCount = 2;
  // Wrong on purpose, the other way round from the test above. Progress alone makes a file but not
  // a save to continue, so leaving must turn this off.
  hasSave = true;
  leaveCoop();
  Value kept = parseSaveText(readText(savedFile()));
  EXPECT_EQ(kept.getFieldC("brews").number, 2);
  EXPECT_EQ(kept.getFieldC("items").kind, VALUE_NIL) << "the host's world is never kept";
  EXPECT_FALSE(hasSave) << "there is no forest to continue";
  EXPECT_TRUE(worldItems.empty());
}

// A host's world is its own, so leaving keeps it in memory, where a guest's is emptied. The found
// games, player id and host name also stay, and are given values here that a reset would change.
TEST_F(CoopSession, AHostLeavesWithItsWorldAndWhatTheScreensShowNext) {
  hostCoopGame();
  size_t items = worldItems.size();
  foundGames["10.0.0.9:22122"] = FoundGame{"10.0.0.9:22122", "Ann", 0};
  myPlayerId = 3;
  coopHostName = "Ann";
  leaveCoop();
  EXPECT_EQ(coopRole, "");
  EXPECT_EQ(serverHost, nullptr);
  EXPECT_EQ(worldItems.size(), items);
  EXPECT_TRUE(gameStarted);
  EXPECT_TRUE(player);
  EXPECT_TRUE(hasSave);
  EXPECT_EQ(foundGames.size(), 1u);
  EXPECT_EQ(myPlayerId, 3);
  EXPECT_EQ(coopHostName, "Ann");
  EXPECT_EQ(ownAddress, "this computer");
}

TEST_F(CoopSession, FailingLandsOnTheFindScreenWhileJoiningElseOnTheCoopScreen) {
  listenForSounds();
  // At 1 this setting cannot scale the volume of 0.7 expected below.
  settings.sfx = 1;
  struct Case {
    bool joining;
    const char* state;
  };
  // The joining round ends with a fresh search open, so the second round also covers hosting
  // straight from a search.
  for (const Case& c : {Case{true, "coopfind"}, Case{false, "coop"}}) {
    SCOPED_TRACE(c.state);
    // Clears the sound of the round before, as each failure must play exactly one.
    audio::voices.clear();
    if (c.joining) {
      findCoopGames();
      joinByAddress("127.0.0.1");
      ASSERT_TRUE(joiningCoop);
    } else {
      hostCoopGame();
      ASSERT_EQ(coopRole, "host");
    }
    menuIndex = 3;
    failCoop("The host left the game.");
    EXPECT_EQ(gameState, c.state);
    EXPECT_EQ(menuIndex, 1);
    EXPECT_EQ(coopStatus, "The host left the game.");
    EXPECT_EQ(coopRole, "");
    EXPECT_FALSE(joiningCoop);
    EXPECT_EQ(clientHost, nullptr);
    EXPECT_EQ(serverHost, nullptr);
    // A failed join starts a fresh search at once.
    EXPECT_EQ(discoverySocket != ENET_SOCKET_NULL, c.joining);
    std::vector<PlayedSound> sounds = playedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "error");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(sounds[0].pitch, 1.0f);
  }
}

// The second call of each pair finds what the first left: a pointer not cleared would have ENet
// destroy the same host twice, and a socket not closed would show in the count.
TEST_F(CoopSession, LeavingTwiceOrWhileJoiningIsSafe) {
  long open = openDescriptorCount();
  leaveCoop();
  leaveCoop();
  findCoopGames();
  joinByAddress("127.0.0.1");
  ASSERT_TRUE(joiningCoop);
  leaveCoop();
  leaveCoop();
  EXPECT_EQ(clientHost, nullptr);
  EXPECT_EQ(hostPeer, nullptr);
  EXPECT_FALSE(joiningCoop);
  EXPECT_EQ(openDescriptorCount(), open);
}

// The count is taken with one attempt pending, so an equal count afterwards means that the second
// attempt replaced the first instead of joining it.
TEST_F(CoopSession, JoiningAgainWhileJoiningLeavesNothingOpenBehind) {
  joinByAddress("127.0.0.1");
  long open = openDescriptorCount();
  joinByAddress("127.0.0.1:23000");
  EXPECT_TRUE(joiningCoop);
  EXPECT_EQ(hostPeer->address.port, 23000);
  EXPECT_EQ(openDescriptorCount(), open);
}

TEST_F(CoopSession, TenThousandJunkBytesAsAnAddress) {
  // A fixed seed, and the standard fixes this generator's output, so the junk is the same on every
  // run.
  std::mt19937 junk(42);
  std::string withAnything(10000, ' ');
  for (char& c : withAnything) c = static_cast<char>(junk() & 0xFF);
  // Well formed as an address, but far longer than a DNS name may be, so it fails at the lookup
  // and not at the parsing.
  std::string oneLongName(10000, 'q');
  std::string longWithPort = oneLongName + ":22122";
  for (const std::string& typed : {withAnything, oneLongName, longWithPort}) {
    joinByAddress(typed);
    EXPECT_EQ(clientHost, nullptr);
    EXPECT_FALSE(joiningCoop);
  }
  // The loop's last entry was the name with a port, so this also shows that the port is cut off
  // before the name is reported. The junk's own status was overwritten on the way, hence its
  // second try below.
  EXPECT_EQ(coopStatus, "Couldn't find " + oneLongName + ".");
  joinByAddress(withAnything);
  EXPECT_EQ(coopStatus, BAD_ADDRESS);
}

TEST_F(CoopSession, ReturnInTheAddressFieldJoinsWhatWasTyped) {
  findCoopGames();
  typingAddress = true;
  addressInput = "127.0.0.1:23000";
  handleAddressKey("kpenter");
  EXPECT_FALSE(typingAddress);
  EXPECT_TRUE(joiningCoop);
  EXPECT_EQ(coopStatus, "Joining 127.0.0.1...");
  // While an attempt is pending the menu has a single row. Its action is taken from the menu
  // itself, so the test follows the path of a player who picks that row.
  std::vector<MenuEntry> rows;
  coopFindMenuItems(rows);
  ASSERT_EQ(rows.size(), 1u);
  // "Cancel" leaves the attempt for a fresh search; the address stays for another try.
  activateMenuAction(rows[0].action);
  EXPECT_FALSE(joiningCoop);
  EXPECT_EQ(hostPeer, nullptr);
  EXPECT_EQ(gameState, "coopfind");
  EXPECT_EQ(addressInput, "127.0.0.1:23000");
}
