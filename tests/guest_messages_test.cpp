/*
 * Feeds a guest the host's messages as table text, through the same strict reader that packets go
 * through, and checks what they leave in the game's global state. One fixture is a copy waiting to
 * join, with a solo game saved on disk; the other is a guest already playing. The globals keep
 * their values between the cases of a loop, so a loop sets again whatever the message before it
 * may have changed. Much of the table data is out of range or of the wrong type, and the expected
 * values record which inputs are clamped, replaced by a default or ignored.
 */
#include "coop/guest_messages.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/save/save_folder.h"
#include "coop/chat.h"
#include "coop/network.h"
#include "coop/protocol.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/value/table_text.h"
#include "tests/played_sounds.h"
#include "tests/rng_back.h"
#include "tests/save_test_folder.h"
#include "tests/sent_messages.h"
#include "view/messages.h"
#include "world/book.h"
#include "world/clock.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// A message as it arrives: its table text.
void receive(const std::string& text) {
  // The ASSERT catches a typo in a test's text, which would otherwise pass as a message that
  // changes nothing. It leaves just this helper, not the test that called it.
  Value message = parsePeerText(text);
  ASSERT_EQ(message.kind, VALUE_TABLE) << text;
  guestHandleMessage(message);
}

// Sets hasId along with id, since an item's id counts only with that flag. The differing x tells
// apart items that share an id.
std::shared_ptr<Item> itemWithId(double id, double x) {
  auto item = std::make_shared<Item>();
  item->kind = "coffee";
  item->q = 40;
  item->x = x;
  item->y = 500;
  item->id = id;
  item->hasId = true;
  return item;
}

// In the order of the world's list, so comparing the result checks order and duplicates as well as
// membership.
std::vector<double> worldIds() {
  std::vector<double> ids;
  for (const auto& item : worldItems) ids.push_back(item->id);
  return ids;
}

// Kinds the game makes no item of, as a host's message may name them.
const char* const FOREIGN_KINDS[] = {"\"lava\"", "\"\"", "\"blossom\"", "\"Coffee\"", "\"coffee \"", "5", "{}"};

// The kind is pasted in as table text: a string must bring its own quotes, which lets a caller
// pass a number or a table instead.
std::string itemText(const std::string& kind, double id) {
  return "{[\"id\"]=" + numberToText(id) + ",[\"kind\"]=" + kind + ",[\"q\"]=100,[\"x\"]=40,[\"y\"]=50}";
}

// The trees come with y 90 before y 10, so a list sorted on arrival would show. The host's name
// holds an apostrophe and an exclamation mark for the name cleaning to remove.
const char* const WELCOME =
    "{[\"bushes\"]={[1]={[\"bi\"]=2,[\"k\"]=0.25,[\"s\"]=1.2,[\"v\"]=4,[\"x\"]=700,[\"y\"]=800}},"
    "[\"host\"]=\"Ann's host!\",[\"items\"]={[1]={[\"id\"]=4,[\"kind\"]=\"tea\",[\"q\"]=55,[\"x\"]=100,"
    "[\"y\"]=200},[2]={[\"id\"]=9,[\"kind\"]=\"matcha\",[\"q\"]=70,[\"x\"]=300,[\"y\"]=400}},"
    "[\"t\"]=\"welcome\",[\"tod\"]={[\"day\"]=3,[\"phase\"]=\"night\",[\"t\"]=120},"
    "[\"trees\"]={[1]={[\"bi\"]=1,[\"c\"]=0.5,[\"s\"]=1,[\"v\"]=2,[\"x\"]=50,[\"y\"]=90},"
    "[2]={[\"bi\"]=1,[\"c\"]=0.5,[\"s\"]=1,[\"v\"]=2,[\"x\"]=60,[\"y\"]=10}},[\"you\"]=3}";

// A copy joining a host, with a solo game of its own saved in the test's folder.
class GuestJoining : public SaveFolderTest {
 protected:
  // The order matters: the progress is set before saveGame, so the file holds tea at 61, four
  // brews and two nights, and the join is marked as waiting only after the solo game is on disk.
  // Tests can then change the memory and still tell which of the two a welcome read.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    gameStarted = true;
    player = LocalPlayer{};
    worldItems = {itemWithId(1, 10)};
    recipeBook["tea"] = RecipeEntry{61, {}};
    storyFlags["first"] = true;
    brewCount = 4;
    stats.nights = 2;
    saveGame();
    joiningCoop = true;
    gameState = "coopfind";
  }
};

// A guest in the host's forest, at day 2 in the afternoon.
class Guest : public SaveFolderTest {
 protected:
  // Writes no save, so the folder starts without one. A test that needs a file, such as the one on
  // deferred saving, has to make it first.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    coopRole = "guest";
    gameStarted = true;
    gameState = "play";
    myPlayerId = 2;
    player = LocalPlayer{};
    timeOfDay = TimeOfDay{"day", 400, 2};
  }
};

}  // namespace

TEST_F(GuestJoining, WelcomeTakesTheHostsWorldAndKeepsTheOwnProgress) {
  // From here to the bag, state of the solo game is set to something other than what joining
  // should leave, so that anything carried over into the host's forest shows up below.
  storyOverlay = StoryOverlay{STORY_PAGES.intro, 2, "play"};
  pendingStoryPages = STORY_PAGES.trio;
  lastBrewName = "tea";
  lastBrewQuality = 80;
  showMessage("old news");
  currentWeather = WeatherState{"rain", 5, 60, 0.8, "fog"};
  lanternOn = true;
  currentArea = 3;
  remotePlayers[5] = RemotePlayer{};
  backpack = {itemWithId(2, 20)};
  // What happens to the progress in memory meanwhile does not count: the save does.
  recipeBook.clear();
  brewCount = 0;
  // A real socket, so that the check for ENET_SOCKET_NULL at the end shows that joining gave up
  // the search for hosts.
  discoverySocket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  ASSERT_NE(discoverySocket, ENET_SOCKET_NULL);
  // Fixes the next random draw at 0, the lowest, which puts the new hero at the left end of its
  // range: 4500 - 60 = 4440.
  rngState = rngback::stateBeforeDraw(0);

  receive(WELCOME);
  // The solo item 1 is gone and the host's ids are kept as sent. Later "gone" messages name items
  // by these ids.
  EXPECT_EQ(worldIds(), (std::vector<double>{4, 9}));
  EXPECT_EQ(worldItems[0]->kind, "tea");
  EXPECT_EQ(worldItems[1]->q, 70);
  ASSERT_EQ(bushes.size(), 1u);
  EXPECT_EQ(bushes[0].v, 4);
  // In the order received, not sorted again.
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0].y, 90);
  EXPECT_TRUE(backpack.empty());
  EXPECT_EQ(timeOfDay.phase, "night");
  EXPECT_EQ(timeOfDay.t, 120);
  EXPECT_EQ(timeOfDay.day, 3);
  // Memory was emptied above, so 61 can come only from the file.
  EXPECT_EQ(recipeBook["tea"].best, 61);
  EXPECT_TRUE(storyFlags["first"]);
  EXPECT_EQ(brewCount, 4);
  EXPECT_EQ(stats.nights, 2);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->x, 4440);
  EXPECT_EQ(player->y, 3640);
  EXPECT_EQ(player->facing, "");
  EXPECT_EQ(player->stamina, 100);
  // The host's weather is not in the welcome, so the guest starts from clear with no change
  // pending, instead of its own rain.
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_EQ(currentWeather.duration, 999);
  EXPECT_EQ(currentWeather.amount, 0);
  EXPECT_EQ(currentWeather.pending, "");
  EXPECT_FALSE(lanternOn);
  EXPECT_EQ(currentArea, 0);
  EXPECT_FALSE(storyOverlay);
  EXPECT_FALSE(pendingStoryPages);
  EXPECT_EQ(lastBrewName, "");
  EXPECT_EQ(lastBrewQuality, 0);
  EXPECT_EQ(message, "");
  EXPECT_EQ(messageTimer, 0);
  EXPECT_EQ(coopRole, "guest");
  EXPECT_FALSE(joiningCoop);
  EXPECT_EQ(myPlayerId, 3);
  // "Ann's host!" without its apostrophe and exclamation mark. The banner below adds an 's of its
  // own to this cleaned name.
  EXPECT_EQ(coopHostName, "Anns host");
  EXPECT_TRUE(remotePlayers.empty());
  EXPECT_EQ(discoverySocket, ENET_SOCKET_NULL);
  EXPECT_TRUE(gameStarted);
  EXPECT_EQ(gameState, "play");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, "WELCOME!");
  EXPECT_EQ(banner->text, "You joined Anns host's forest. Happy brewing together!");
}

// A second co-op game as a guest with no forest of its own goes on from the first one's
// progress, which its leaving kept alone in the file.
TEST_F(GuestJoining, WelcomeTakesTheProgressKeptWithoutAForest) {
  // Replaces the file that SetUp wrote. It has progress but no items, so it is not a game to
  // continue, yet its book, flags, brews and visited areas must still be read.
  writeText(dir / "gloomcap_save.dat",
            R"(return {["book"]={["coffee"]={["best"]=70}},["brews"]=1,["flags"]={["first"]=true},)"
            R"(["stats"]={["visited"]={[1]=true,[3]=true}},["ver"]=2})");
  // Emptied so that the values checked below can come only from the file.
  recipeBook.clear();
  storyFlags.clear();
  brewCount = 0;
  stats = ProgressStats{};
  receive(WELCOME);
  EXPECT_EQ(coopRole, "guest");
  EXPECT_EQ(recipeBook["coffee"].best, 70);
  // Asks with count, because the map's [] would create the entry it looks for.
  EXPECT_EQ(recipeBook.count("tea"), 0u);
  EXPECT_TRUE(storyFlags["first"]);
  EXPECT_EQ(brewCount, 1);
  EXPECT_EQ(stats.visited, (std::set<double>{1, 3}));
  EXPECT_EQ(stats.nights, 0);
}

TEST_F(GuestJoining, TheNewHeroStandsWithinSixtyOfTheCampAndDrawsOnce) {
  // A draw is a fraction from 0 to just under 1. The cases are both ends and the middle, k = 0,
  // 2^51 and 2^52 - 1, which land on 4500 - 60, 4500 and 4500 + 60.
  struct Case {
    uint64_t draw;  // the draw as k / 2^52
    double x;
  };
  const Case cases[] = {{0, 4440}, {uint64_t(1) << 51, 4500}, {(uint64_t(1) << 52) - 1, 4560}};
  for (const Case& c : cases) {
    // A welcome uses up the waiting join, so each round must set it again. The role stays "guest"
    // from the first round and does not stop the next welcome.
    joiningCoop = true;
    rngState = rngback::stateBeforeDraw(c.draw);
    uint64_t before = rngState;
    receive(WELCOME);
    EXPECT_EQ(player->x, c.x);
    // One draw and no more: an extra one would shift every random result that follows.
    EXPECT_EQ(rngback::drawsBetween(before, rngState), 1);
  }
}

TEST_F(GuestJoining, AWelcomeWithoutAJoinWaitingChangesNothing) {
  joiningCoop = false;
  // Comparing the world as text catches a change in any written field, not just in the number of
  // items.
  std::string world = valueToText(itemListToValue(worldItems));
  receive(WELCOME);
  EXPECT_EQ(valueToText(itemListToValue(worldItems)), world);
  EXPECT_EQ(coopRole, "");
  EXPECT_EQ(gameState, "coopfind");
  EXPECT_FALSE(banner);
  // Nor a second one, once a guest.
  joiningCoop = true;
  receive(WELCOME);
  // Emptied by hand, so that a second welcome that took effect would show by filling the world
  // again.
  worldItems.clear();
  receive(WELCOME);
  EXPECT_TRUE(worldItems.empty());
}

TEST_F(GuestJoining, BlueTeaEnergyCarriesIntoTheHostsClock) {
  // The tea's end is a moment on the world clock, which jumps when the host's time is taken over.
  // What has to survive is the time left, not the end itself.
  struct Case {
    double left;  // seconds of blue tea left before joining
    double end;   // blueTeaEnd afterwards
  };
  // The host's clock: day 3, night, 120 s in = 2400 + 600 + 120.
  const Case cases[] = {{300, 3420}, {0, 0}, {-50, 0}};
  for (const Case& c : cases) {
    joiningCoop = true;
    timeOfDay = TimeOfDay{"day", 100, 1};
    // The own clock reads 100 here (day 1, 100 s in), so 300 s left means an end at 400. After the
    // welcome the clock reads 3120 and the end must be 3120 + 300 = 3420. With nothing left, or
    // less than nothing, the end becomes 0.
    blueTeaEnd = worldClock() + c.left;
    receive(WELCOME);
    EXPECT_EQ(blueTeaEnd, c.end) << c.left;
    // Without tea the end is 0, far behind the host's clock, so the difference says nothing about
    // time left.
    if (c.left > 0) {
      EXPECT_EQ(blueTeaEnd - worldClock(), c.left);
    }
  }
}

TEST_F(GuestJoining, AWelcomeOfOtherKindsGivesDefaults) {
  // Wrong types do not refuse the join; each field falls back on its own. Numbers sent as strings
  // are not converted in a welcome: day "4" reads as 1 and t "9" as 0, while a picture of the
  // running game does take "3" and "2" as numbers.
  receive(
      "{[\"host\"]=5,[\"items\"]=\"none\",[\"t\"]=\"welcome\",[\"tod\"]={[\"day\"]=\"4\",[\"t\"]=\"9\"},"
      "[\"you\"]=\"3\"}");
  EXPECT_TRUE(worldItems.empty());
  EXPECT_TRUE(trees.empty());
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 1);
  // The id was sent as a string, so none is taken; -1 matches no player a picture can show.
  EXPECT_EQ(myPlayerId, -1);
  EXPECT_EQ(coopHostName, "Gloomcap");
  EXPECT_EQ(coopRole, "guest");
}

TEST_F(GuestJoining, AWelcomeKeepsPlantSizesInRangeAndTakesOnlyTheTwoPhases) {
  // Drawn at such sizes, one bush froze a guest for minutes.
  receive(
      "{[\"bushes\"]={[1]={[\"s\"]=1e12,[\"x\"]=4500,[\"y\"]=3640},[2]={[\"s\"]=-1e12}},[\"t\"]=\"welcome\","
      "[\"tod\"]={[\"day\"]=4,[\"phase\"]=\"dusk\",[\"t\"]=9},[\"trees\"]={[1]={[\"s\"]=1e9},[2]={[\"s\"]=1.3}}}");
  ASSERT_EQ(bushes.size(), 2u);
  // Sizes outside the range move to its nearer end, while 1.3 further down is inside and stays as
  // sent.
  EXPECT_EQ(bushes[0].s, LARGEST_PLANT_SIZE);
  EXPECT_EQ(bushes[1].s, SMALLEST_PLANT_SIZE);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0].s, LARGEST_PLANT_SIZE);
  EXPECT_EQ(trees[1].s, 1.3);
  // "dusk" is neither of the two phases and reads as "day", without spoiling the time and day sent
  // beside it.
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 9);
  EXPECT_EQ(timeOfDay.day, 4);
}

TEST_F(GuestJoining, AWelcomeKeepsItemsOfTheGamesKindsUpToTheSizeOfAHostsWorld) {
  // Every third item is lava; the list is longer than any host's world.
  std::string items;
  // A third of the list is dropped, which leaves about 4/3 of the limit. That is still too many,
  // so both the filter and the limit are exercised.
  for (int i = 1; i <= int(WORLD_ITEMS_LIMIT) * 2; i++) {
    items += "[" + std::to_string(i) + "]=" + itemText(i % 3 == 0 ? "\"lava\"" : "\"coffee\"", i) + ",";
  }
  receive("{[\"items\"]={" + items + "},[\"t\"]=\"welcome\"}");
  ASSERT_EQ(worldItems.size(), WORLD_ITEMS_LIMIT);
  for (const auto& item : worldItems) ASSERT_EQ(item->kind, "coffee");
  EXPECT_EQ(worldItems[2]->id, 4) << "the lava between is passed over";
  EXPECT_EQ(coopRole, "guest");
}

TEST_F(GuestJoining, AHostsDayCountsFromOneAsASavesDoes) {
  // In a welcome an infinite day counts as no day and reads as 1, whereas a finite one is clamped:
  // 1e308 becomes LAST_DAY and -1e308 becomes 1. Fractions above 1 are kept.
  const std::pair<const char*, double> cases[] = {
      {"-4", 1}, {"0", 1}, {"0.5", 1}, {"-1e308", 1}, {"-inf", 1}, {"1", 1}, {"3", 3}, {"2.5", 2.5},
      {"1e12", LAST_DAY}, {"1e308", LAST_DAY}, {"inf", 1},
  };
  for (const auto& [day, read] : cases) {
    joiningCoop = true;
    receive(std::string("{[\"t\"]=\"welcome\",[\"tod\"]={[\"day\"]=") + day + ",[\"phase\"]=\"day\"}}");
    EXPECT_EQ(timeOfDay.day, read) << "welcome, day " << day;
    // 7 is neither the default nor a clamped value, so the next check can tell a day that was kept
    // from one that was replaced.
    timeOfDay.day = 7;
    receive(std::string("{[\"t\"]=\"p\",[\"tod\"]={[\"day\"]=") + day + ",[\"phase\"]=\"day\"}}");
    // A picture with an infinite day leaves the guest's own day alone, unlike a welcome, which has
    // no earlier day to keep and starts at 1.
    EXPECT_EQ(timeOfDay.day, std::isinf(std::stod(day)) ? 7 : read) << "picture, day " << day;
  }
}

TEST_F(GuestJoining, TheOwnBookKeepsOnlyTheFourRecipes) {
  // A book entry once brewed from a host's "lava", its name 900,000 bytes long, came back
  // with every save.
  std::string lava(900000, 'a');
  Value save = readSaveTable();
  Value book = save.getFieldC("book");
  Value entry = Value::newTable();
  entry.set("best", numberValue(100));
  // Kinds are matched letter for letter, so "Tea" is as foreign as "lava".
  for (const std::string& name : {std::string("lava"), lava, std::string("Tea")}) book.set(textValue(name), entry);
  writeText(dir / "gloomcap_save.dat", "return " + valueToText(save));
  receive(WELCOME);
  ASSERT_EQ(coopRole, "guest");
  EXPECT_EQ(recipeBook.size(), 1u);
  EXPECT_EQ(recipeBook.at("tea").best, 61);
  // Saving again shows that the foreign entries leave the file as well: under 10,000 bytes remain
  // of more than 900,000.
  saveGame();
  Value written = readSaveTable().getFieldC("book");
  EXPECT_EQ(valueToText(written), "{[\"tea\"]={[\"best\"]=61}}");
  EXPECT_LT(fs::file_size(dir / "gloomcap_save.dat"), 10000u);
}

TEST_F(GuestJoining, AJoiningCopyHandlesOnlyWelcomeAndBye) {
  // Emptied so that an item let in by the "add" would show. Each of the three messages would
  // change something for a guest who is playing.
  worldItems.clear();
  receive("{[\"it\"]={[\"id\"]=7,[\"kind\"]=\"tea\",[\"q\"]=1,[\"x\"]=1,[\"y\"]=1},[\"t\"]=\"add\"}");
  receive("{[\"pl\"]={[1]={[\"x\"]=5,[\"y\"]=5}},[\"t\"]=\"p\"}");
  receive("{[\"t\"]=\"missed\"}");
  EXPECT_TRUE(worldItems.empty());
  EXPECT_TRUE(remotePlayers.empty());
  EXPECT_EQ(message, "");
}

TEST_F(GuestJoining, ByeEndsTheJoinWithTheHostsReason) {
  listenForSounds();
  // A megabyte of words is cut to the status line's room, at a whole word here.
  std::string words;
  while (words.size() < 1000000) words += "word ";
  // The cut at the limit falls just after a "word ", and the space left at the end is trimmed,
  // hence one character less than the limit.
  std::string shown = words.substr(0, STATUS_TEXT_LIMIT - 1);
  // A reason that is missing, is not text or is blank gives the standard sentence. Otherwise its
  // ends are trimmed and a line break inside becomes a space, so that it fits on one line.
  const std::pair<std::string, std::string> cases[] = {
      {"{[\"t\"]=\"bye\",[\"why\"]=\"Go away\"}", "Go away"},
      {"{[\"t\"]=\"bye\",[\"why\"]=3}", "The host closed the game."},
      {"{[\"t\"]=\"bye\"}", "The host closed the game."},
      {"{[\"t\"]=\"bye\",[\"why\"]=\" \\n\\t \"}", "The host closed the game."},
      {"{[\"t\"]=\"bye\",[\"why\"]=\"  Full\\nhouse \"}", "Full house"},
      {"{[\"t\"]=\"bye\",[\"why\"]=\"" + words + "\"}", shown},
  };
  for (const auto& [bye, status] : cases) {
    // The bye before it ended the join, so the next case needs a new one.
    joiningCoop = true;
    receive(bye);
    EXPECT_EQ(coopStatus, status);
    EXPECT_EQ(gameState, "coopfind");
    EXPECT_FALSE(joiningCoop);
  }
  // One error sound for each bye, and nothing else played.
  EXPECT_EQ(playedSoundNames(), std::vector<std::string>(std::size(cases), "error"));
}

TEST_F(Guest, ByeWhilePlayingLandsOnTheCoopScreen) {
  receive("{[\"t\"]=\"bye\",[\"why\"]=\"Host is tired\"}");
  EXPECT_EQ(coopRole, "");
  // A guest who was playing lands on "coop", while a join cut short stays on "coopfind".
  EXPECT_EQ(gameState, "coop");
  EXPECT_EQ(coopStatus, "Host is tired");
}

TEST_F(Guest, OthersAreShownWhereTheyAreFirstReportedAndFollowTheirReports) {
  // Ids are the table's keys, 0 being the host. Entry 3 sends its x as a string, which a picture
  // accepts as a number, and leaves out the fields that are not needed.
  receive(
      "{[\"pl\"]={[0]={[\"c\"]=3,[\"d\"]=\"left\",[\"g\"]=\"glasses\",[\"h\"]=\"glasses\",[\"l\"]=true,"
      "[\"m\"]=true,[\"n\"]=\"Ann\",[\"x\"]=100,[\"y\"]=200},[2]={[\"n\"]=\"Me\",[\"x\"]=1,[\"y\"]=1},"
      "[3]={[\"x\"]=\"300\",[\"y\"]=400}},[\"t\"]=\"p\"}");
  // The own entry (id 2) makes no record.
  ASSERT_EQ(remotePlayers.size(), 2u);
  const RemotePlayer& host = remotePlayers[0];
  EXPECT_EQ(host.shownX, 100);
  EXPECT_EQ(host.shownY, 200);
  EXPECT_EQ(host.targetX, 100);
  EXPECT_EQ(host.facing, "left");
  EXPECT_TRUE(host.moving);
  EXPECT_TRUE(host.lanternOn);
  EXPECT_TRUE(host.hasName);
  EXPECT_EQ(host.name, "Ann");
  EXPECT_EQ(host.colour, 3);
  // "glasses" was sent for both places. It is no hat, so it is dropped there, and it is kept for
  // the eyes.
  EXPECT_EQ(host.hat, "");
  EXPECT_EQ(host.eyes, "glasses");
  EXPECT_EQ(host.peer, nullptr);
  const RemotePlayer& quiet = remotePlayers[3];
  EXPECT_EQ(quiet.shownX, 300);
  EXPECT_FALSE(quiet.hasName);
  EXPECT_EQ(quiet.name, "");
  EXPECT_EQ(quiet.facing, "");
  EXPECT_EQ(quiet.colour, 0);

  // Stands for a figure on its way to its target. The next picture may move the target but not the
  // shown place, or the figure would jump.
  remotePlayers[0].shownX = 150;
  receive("{[\"pl\"]={[0]={[\"m\"]=0,[\"x\"]=900,[\"y\"]=800},[3]={[\"x\"]=300,[\"y\"]=400}},[\"t\"]=\"p\"}");
  EXPECT_EQ(remotePlayers[0].shownX, 150);
  EXPECT_EQ(remotePlayers[0].targetX, 900);
  EXPECT_EQ(remotePlayers[0].targetY, 800);
  // Any value but nil and false is truthy.
  EXPECT_TRUE(remotePlayers[0].moving);
  // Fields left out of a report go back to their defaults; the lantern and name of the earlier
  // report are not remembered.
  EXPECT_FALSE(remotePlayers[0].lanternOn);
  EXPECT_FALSE(remotePlayers[0].hasName);
}

TEST_F(Guest, APlayerMissingFromOnePictureVanishesAndComesBackWhereItIs) {
  receive("{[\"pl\"]={[0]={[\"x\"]=100,[\"y\"]=200},[4]={[\"x\"]=10,[\"y\"]=20}},[\"t\"]=\"p\"}");
  // Differs from both reported places, so the check for 50 further down proves that a returning
  // player starts afresh instead of gliding on from 15.
  remotePlayers[4].shownX = 15;
  receive("{[\"pl\"]={[0]={[\"x\"]=100,[\"y\"]=200}},[\"t\"]=\"p\"}");
  EXPECT_FALSE(remotePlayers.contains(4));
  receive("{[\"pl\"]={[0]={[\"x\"]=100,[\"y\"]=200},[4]={[\"x\"]=50,[\"y\"]=60}},[\"t\"]=\"p\"}");
  ASSERT_TRUE(remotePlayers.contains(4));
  EXPECT_EQ(remotePlayers[4].shownX, 50);
  EXPECT_EQ(remotePlayers[4].shownY, 60);
  // A picture without a player list has no one in it.
  receive("{[\"pl\"]=7,[\"t\"]=\"p\"}");
  EXPECT_TRUE(remotePlayers.empty());
}

TEST_F(Guest, PictureEntriesThatNameNoPlayerAreSkipped) {
  struct Case {
    const char* entries;
    std::vector<double> ids;  // the records made
  };
  // The ids that can be shown are whole numbers from 0 to 8, without the guest's own 2. Id 8 is
  // taken and 9 is not, and the string "1" is not the number 1. A position needs both coordinates,
  // and nan counts as none.
  const Case cases[] = {
      {"[1]={[\"x\"]=5,[\"y\"]=5},[8]={[\"x\"]=5,[\"y\"]=5}", {1, 8}},
      // Ids a game cannot hand out.
      {"[9]={[\"x\"]=5,[\"y\"]=5},[-1]={[\"x\"]=5,[\"y\"]=5},[2.5]={[\"x\"]=5,[\"y\"]=5}", {}},
      {"[1e308]={[\"x\"]=5,[\"y\"]=5},[inf]={[\"x\"]=5,[\"y\"]=5},[\"1\"]={[\"x\"]=5,[\"y\"]=5}", {}},
      // Not a table, or no position.
      {"[1]=5,[3]={[\"x\"]=5},[4]={[\"x\"]=\"a\",[\"y\"]=5},[5]={[\"x\"]=nan,[\"y\"]=5}", {}},
  };
  for (const Case& c : cases) {
    receive(std::string("{[\"pl\"]={") + c.entries + "},[\"t\"]=\"p\"}");
    // The records are held in a map ordered by id, so the list comes out ascending. The players of
    // an earlier case are gone, since a picture replaces the whole list.
    std::vector<double> ids;
    for (const auto& [id, other] : remotePlayers) ids.push_back(id);
    EXPECT_EQ(ids, c.ids) << c.entries;
  }
}

TEST_F(Guest, PictureNamesAreCleanedAndPositionsStayInTheWorld) {
  // An infinite coordinate is clamped to the edge of the world, 9000 x 7000, unlike nan, which
  // drops the entry. 1e999 is too large for a double and reads as infinity.
  receive(
      "{[\"pl\"]={[1]={[\"n\"]=\"<b>Evil</b>\\n!!\",[\"x\"]=inf,[\"y\"]=-inf},"
      "[3]={[\"n\"]=\"\",[\"x\"]=1e999,[\"y\"]=\"7\"}},[\"t\"]=\"p\"}");
  EXPECT_EQ(remotePlayers[1].name, "bEvilb");
  EXPECT_EQ(remotePlayers[1].targetX, 9000);
  EXPECT_EQ(remotePlayers[1].targetY, 0);
  EXPECT_EQ(remotePlayers[3].name, "Gloomcap");
  EXPECT_EQ(remotePlayers[3].shownX, 9000);
  EXPECT_EQ(remotePlayers[3].targetY, 7);
}

TEST_F(Guest, PictureFacingsAreTheFourDirectionsOrNone) {
  // The match is exact, capitals included. Anything else, whatever its length, becomes the empty
  // facing, so a host's text is not stored here.
  const std::pair<std::string, std::string> cases[] = {
      {"\"left\"", "left"}, {"\"right\"", "right"}, {"\"up\"", "up"},   {"\"down\"", "down"},
      {"\"north\"", ""},    {"\"Left\"", ""},       {"5", ""},            {"\"" + std::string(100000, 'x') + "\"", ""},
  };
  for (const auto& [facing, kept] : cases) {
    receive("{[\"pl\"]={[1]={[\"d\"]=" + facing + ",[\"x\"]=5,[\"y\"]=5}},[\"t\"]=\"p\"}");
    // Just the first 20 characters, or a failure would print all 100,000.
    EXPECT_EQ(remotePlayers[1].facing, kept) << facing.substr(0, 20);
  }
}

TEST_F(Guest, TheHostsClockBringsNightAndDawn) {
  // A guest learns of dawn and nightfall by comparing its own phase with the one the host sends;
  // no separate message announces them.
  struct Case {
    const char* state;
    TimeOfDay before;
    const char* tod;
    const char* title;  // "" for no banner
    const char* text;
    bool owl;
    TimeOfDay after;
  };
  // The host does not say why the night ended, so the guest judges by its own clock before the
  // message. A phase lasts 600 s: at 597.5 the night counts as lived through and earns the owl, at
  // 597 someone must have slept. Time is clamped to 0..600, so -inf gives 0 and 1e999 gives 600.
  const Case cases[] = {
      {"play",
       {"night", 300, 2},
       "{[\"day\"]=3,[\"phase\"]=\"day\",[\"t\"]=0}",
       "GOOD MORNING!",
       "Someone slept in the tent. Day 3 begins.",
       false,
       {"day", 0, 3}},
      // The guest that slept hears of its own waking from the sleep screen.
      {"sleep", {"night", 300, 2}, "{[\"day\"]=3,[\"phase\"]=\"day\",[\"t\"]=0}", "", "", false, {"day", 0, 3}},
      {"play",
       {"night", 597.5, 2},
       "{[\"day\"]=3,[\"phase\"]=\"day\",[\"t\"]=1}",
       "A NEW DAY",
       "You stayed up all night. Dawn finally breaks!",
       true,
       {"day", 1, 3}},
      {"play",
       {"night", 597, 2},
       "{[\"day\"]=3,[\"phase\"]=\"day\",[\"t\"]=1}",
       "GOOD MORNING!",
       "Someone slept in the tent. Day 3 begins.",
       false,
       {"day", 1, 3}},
      // The banner names the day the clock holds, 1..LAST_DAY, not the number as sent.
      {"play",
       {"night", 300, 2},
       "{[\"day\"]=-7,[\"phase\"]=\"day\",[\"t\"]=0}",
       "GOOD MORNING!",
       "Someone slept in the tent. Day 1 begins.",
       false,
       {"day", 0, 1}},
      {"play",
       {"night", 300, LAST_DAY},
       "{[\"day\"]=1000000001,[\"phase\"]=\"day\",[\"t\"]=0}",
       "GOOD MORNING!",
       "Someone slept in the tent. Day 1000000000 begins.",
       false,
       {"day", 0, LAST_DAY}},
      {"play",
       {"night", 300, 6},
       "{[\"day\"]=inf,[\"phase\"]=\"day\",[\"t\"]=0}",
       "GOOD MORNING!",
       "Someone slept in the tent. Day 6 begins.",
       false,
       {"day", 0, 6}},
      {"play",
       {"night", 100, 2},
       "{[\"day\"]=\"3\",[\"phase\"]=\"day\",[\"t\"]=\"2\"}",
       "GOOD MORNING!",
       "Someone slept in the tent. Day nil begins.",
       false,
       {"day", 2, 3}},
      {"play",
       {"day", 590, 2},
       "{[\"day\"]=2,[\"phase\"]=\"night\",[\"t\"]=0}",
       "NIGHT FALLS",
       "It's pitch dark... go to your tent and sleep! (E)",
       false,
       {"night", 0, 2}},
      {"play", {"day", 10, 2}, "{[\"day\"]=2,[\"phase\"]=\"day\",[\"t\"]=11.5}", "", "", false, {"day", 11.5, 2}},
      // A phase other than the two words leaves the guest's own, with no banner.
      {"play", {"day", 10, 2}, "{[\"day\"]=\"x\",[\"t\"]=\"x\"}", "", "", false, {"day", 0, 2}},
      {"play", {"night", 10, 2}, "{[\"day\"]=2,[\"phase\"]=\"dusk\",[\"t\"]=11}", "", "", false, {"night", 11, 2}},
      {"play", {"day", 10, 2}, "{[\"day\"]=2,[\"phase\"]=\"dy\",[\"t\"]=11}", "", "", false, {"day", 11, 2}},
      {"play", {"night", 10, 2}, "{[\"day\"]=2,[\"phase\"]=\"\\255\\1\",[\"t\"]=11}", "", "", false, {"night", 11, 2}},
      {"play", {"night", 10, 2}, "{[\"day\"]=2,[\"phase\"]={},[\"t\"]=11}", "", "", false, {"night", 11, 2}},
      // A clock from nowhere stays a clock.
      {"play", {"day", 10, 2}, "{[\"day\"]=inf,[\"phase\"]=\"day\",[\"t\"]=-inf}", "", "", false, {"day", 0, 2}},
      {"play", {"day", 10, 2}, "{[\"day\"]=nan,[\"phase\"]=\"day\",[\"t\"]=1e999}", "", "", false, {"day", 600, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tod);
    gameState = c.state;
    timeOfDay = c.before;
    // The owl flag and the banner outlast a message, so without a reset one case would pass or
    // fail on what the case before it left.
    stats.owl = false;
    banner.reset();
    receive(std::string("{[\"t\"]=\"p\",[\"tod\"]=") + c.tod + "}");
    // An empty title means that no banner may appear.
    if (*c.title) {
      ASSERT_TRUE(banner);
      EXPECT_EQ(banner->title, c.title);
      EXPECT_EQ(banner->text, c.text);
    } else {
      EXPECT_FALSE(banner);
    }
    EXPECT_EQ(stats.owl, c.owl);
    EXPECT_EQ(timeOfDay.phase, c.after.phase);
    EXPECT_EQ(timeOfDay.t, c.after.t);
    EXPECT_EQ(timeOfDay.day, c.after.day);
  }
}

TEST_F(Guest, WeatherFollowsTheHostOnlyWhenTheSettingIsOn) {
  struct Case {
    bool setting;
    const char* w;
    WeatherState after;
    std::set<std::string> seen;
  };
  // Kinds outside the game's own read as "clear", and an unknown pending kind as none, though the
  // amount sent beside them is still used. The amount is limited to 1, nan gives 0 and the string
  // "0.9" counts as a number. Not every weather enters the seen set: rain at 0.7 does, while rain
  // at amount 0, fog at 0.6 and clear at 0.9 do not.
  const Case cases[] = {
      {true, "{[\"a\"]=0.7,[\"k\"]=\"rain\",[\"p\"]=\"fog\"}", {"rain", 0, 0, 0.7, "fog"}, {"rain"}},
      {true, "{[\"a\"]=0.6,[\"k\"]=\"fog\"}", {"fog", 0, 0, 0.6, ""}, {}},
      {true, "{[\"a\"]=\"0.9\",[\"k\"]=\"wind\"}", {"wind", 0, 0, 0.9, ""}, {"wind"}},
      {true, "{[\"a\"]=0.9,[\"k\"]=\"clear\"}", {"clear", 0, 0, 0.9, ""}, {}},
      {true, "{[\"a\"]=\"x\",[\"k\"]=4}", {"clear", 0, 0, 0, ""}, {}},
      // Only the game's weathers: a made-up one would go into the saved progress.
      {true, "{[\"a\"]=0.9,[\"k\"]=\"hail\",[\"p\"]=\"lava\"}", {"clear", 0, 0, 0.9, ""}, {}},
      {true, "{[\"a\"]=inf,[\"k\"]=\"rain\"}", {"rain", 0, 0, 1, ""}, {"rain"}},
      {true, "{[\"a\"]=nan,[\"k\"]=\"rain\"}", {"rain", 0, 0, 0, ""}, {}},
      {true, "5", {"clear", 0, 0, 0, ""}, {}},
      {false, "{[\"a\"]=0.9,[\"k\"]=\"rain\",[\"p\"]=\"fog\"}", {"clear", 0, 0, 0, ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    settings.weather = c.setting;
    stats.seen.clear();
    // Wind with rain pending, so that a field the message failed to replace would stand out. With
    // the setting off, this weather is cleared too.
    currentWeather = WeatherState{"wind", 3, 50, 0.5, "rain"};
    receive(std::string("{[\"t\"]=\"p\",[\"w\"]=") + c.w + "}");
    EXPECT_EQ(currentWeather.kind, c.after.kind);
    EXPECT_EQ(currentWeather.amount, c.after.amount);
    EXPECT_EQ(currentWeather.pending, c.after.pending);
    EXPECT_EQ(stats.seen, c.seen);
  }
}

TEST_F(Guest, ItemsComeAndGoByTheirIds) {
  // Two items share id 2 on purpose, and their x tells which one is removed.
  worldItems = {itemWithId(1, 10), itemWithId(2, 20), itemWithId(2, 30)};
  receive("{[\"id\"]=5,[\"t\"]=\"gone\"}");
  // An id sent as a string matches nothing, although a picture's coordinates may come as strings.
  receive("{[\"id\"]=\"2\",[\"t\"]=\"gone\"}");
  receive("{[\"t\"]=\"gone\"}");
  EXPECT_EQ(worldIds(), (std::vector<double>{1, 2, 2}));
  // Only the first with the id.
  receive("{[\"id\"]=2,[\"t\"]=\"gone\"}");
  EXPECT_EQ(worldIds(), (std::vector<double>{1, 2}));
  // The one at x 30 is left, so it was the earlier of the two that went.
  EXPECT_EQ(worldItems[1]->x, 30);
  receive("{[\"it\"]={[\"id\"]=7,[\"kind\"]=\"tea\",[\"q\"]=12,[\"x\"]=40,[\"y\"]=50},[\"t\"]=\"add\"}");
  // An "add" whose item is not a table adds nothing.
  receive("{[\"it\"]=7,[\"t\"]=\"add\"}");
  EXPECT_EQ(worldIds(), (std::vector<double>{1, 2, 7}));
  EXPECT_EQ(worldItems[2]->kind, "tea");
  EXPECT_EQ(worldItems[2]->q, 12);
}

TEST_F(Guest, ItemsFromTheHostKeepToTheWorldAndAQualityWithinZeroToHundred) {
  receive("{[\"it\"]={[\"id\"]=nan,[\"kind\"]=\"tea\",[\"q\"]=nan,[\"x\"]=nan,[\"y\"]=5},[\"t\"]=\"add\"}");
  receive("{[\"it\"]={[\"id\"]=8,[\"kind\"]=\"coffee\",[\"q\"]=1e999,[\"x\"]=-inf,[\"y\"]=1e300},[\"t\"]=\"add\"}");
  receive("{[\"it\"]={[\"id\"]=9,[\"kind\"]=\"tea\",[\"q\"]=250,[\"x\"]=9500,[\"y\"]=-4},[\"t\"]=\"add\"}");
  ASSERT_EQ(worldItems.size(), 3u);
  // An item whose id is nan still comes in, but without an id.
  EXPECT_FALSE(worldItems[0]->hasId);
  EXPECT_EQ(worldItems[0]->q, 0);
  EXPECT_EQ(worldItems[0]->x, 0);
  EXPECT_EQ(worldItems[0]->y, 5);
  // An infinite quality counts as absent, as in a save.
  EXPECT_EQ(worldItems[1]->q, 0);
  // Infinite places go to the nearer edge, and 1e300 to the world's height of 7000. The nan of the
  // first item gave 0.
  EXPECT_EQ(worldItems[1]->x, 0);
  EXPECT_EQ(worldItems[1]->y, 7000);
  EXPECT_EQ(worldItems[2]->q, 100);
  EXPECT_EQ(worldItems[2]->x, 9000);
  EXPECT_EQ(worldItems[2]->y, 0);
}

TEST_F(Guest, ItemsOfNoKindOfTheGameNeverReachTheWorldOrTheBag) {
  listenForSounds();
  messagesSentToHost().clear();
  for (const char* kind : FOREIGN_KINDS) {
    SCOPED_TRACE(kind);
    receive("{[\"it\"]=" + itemText(kind, 7) + ",[\"t\"]=\"add\"}");
    receive("{[\"it\"]=" + itemText(kind, 8) + ",[\"t\"]=\"got\"}");
    EXPECT_TRUE(worldItems.empty());
    EXPECT_TRUE(backpack.empty());
    EXPECT_EQ(message, "");
  }
  // With a full bag, one is not handed back either: the host would put it into its world.
  for (int i = 0; i < 9; i++) backpack.push_back(itemWithId(100 + i, 10));
  for (const char* kind : FOREIGN_KINDS) receive("{[\"it\"]=" + itemText(kind, 8) + ",[\"t\"]=\"got\"}");
  EXPECT_TRUE(messagesSentToHost().empty());
  EXPECT_TRUE(playedSoundNames().empty());
  // Every kind of the game's comes in.
  backpack.clear();
  double id = 1;
  // The ids alternate between the two messages, so the odd ones go to the world and the even ones
  // to the bag.
  for (const char* kind : {"\"coffee\"", "\"matcha\"", "\"tea\"", "\"berry\""}) {
    receive("{[\"it\"]=" + itemText(kind, id++) + ",[\"t\"]=\"add\"}");
    receive("{[\"it\"]=" + itemText(kind, id++) + ",[\"t\"]=\"got\"}");
  }
  EXPECT_EQ(worldIds(), (std::vector<double>{1, 3, 5, 7}));
  EXPECT_EQ(backpack.size(), 4u);
}

TEST_F(Guest, AddsPastTheSizeOfAHostsWorldAreDropped) {
  // Leaves room for exactly two, so of the ten sent next 5000 and 5001 come in and the other eight
  // are dropped.
  for (size_t i = 0; i < WORLD_ITEMS_LIMIT - 2; i++) worldItems.push_back(itemWithId(double(i), 10));
  for (double id = 5000; id < 5010; id++) receive("{[\"it\"]=" + itemText("\"tea\"", id) + ",[\"t\"]=\"add\"}");
  ASSERT_EQ(worldItems.size(), WORLD_ITEMS_LIMIT);
  EXPECT_EQ(worldItems[WORLD_ITEMS_LIMIT - 2]->id, 5000);
  EXPECT_EQ(worldItems.back()->id, 5001);
  // Once the host takes one away, the next comes in.
  receive("{[\"id\"]=5000,[\"t\"]=\"gone\"}");
  // The limit applies to the items there now, not to all that were ever added.
  receive("{[\"it\"]=" + itemText("\"tea\"", 6000) + ",[\"t\"]=\"add\"}");
  EXPECT_EQ(worldItems.size(), WORLD_ITEMS_LIMIT);
  EXPECT_EQ(worldItems.back()->id, 6000);
}

TEST_F(Guest, AGotItemGoesIntoTheBackpackUnlessItIsFull) {
  const std::string got = "{[\"it\"]={[\"id\"]=7,[\"kind\"]=\"tea\",[\"q\"]=12,[\"x\"]=40,[\"y\"]=50},[\"t\"]=\"got\"}";
  // One place short of full: the first "got" fills the bag and the second, the same message again,
  // finds no room.
  for (int i = 0; i < 8; i++) backpack.push_back(itemWithId(100 + i, 10));
  messagesSentToHost().clear();
  receive(got);
  ASSERT_EQ(backpack.size(), 9u);
  EXPECT_EQ(backpack.back()->id, 7);
  EXPECT_EQ(message, "Picked up: Yellow flower (quality 12)");
  EXPECT_TRUE(messagesSentToHost().empty());
  // The guest's own progress was saved as a guest: a save only exists once there was one.
  message.clear();
  receive(got);
  EXPECT_EQ(backpack.size(), 9u);
  EXPECT_EQ(message, "");
  const std::vector<SentMessage>& sent = messagesSentToHost();
  ASSERT_EQ(sent.size(), 1u);
  // The refused item goes back to the host as a "drop" with its fields unchanged, and is not lost.
  EXPECT_EQ(sent[0].text,
            "{[\"it\"]={[\"id\"]=7,[\"kind\"]=\"tea\",[\"q\"]=12,[\"x\"]=40,[\"y\"]=50},[\"t\"]=\"drop\"}");
  // Sent reliably, because this message is all that carries the item back; a lost packet would
  // lose the item.
  EXPECT_FALSE(sent[0].unreliable);
  receive("{[\"it\"]=\"x\",[\"t\"]=\"got\"}");
  EXPECT_EQ(messagesSentToHost().size(), 1u);
}

TEST_F(Guest, AnItemHandedBackCarriesOnlyTheItemsOwnFields) {
  for (int i = 0; i < 9; i++) backpack.push_back(itemWithId(100 + i, 10));
  struct Case {
    std::string it;    // as the host sent it
    std::string back;  // as it goes back
  };
  const std::string padding(1000, 'x');
  // The last case shows how fields are read before they go back: blue needs a real true, so 1 is
  // dropped, while any value but nil and false makes hidden true, even "". Quality 250 becomes
  // 100, sel 2.5 becomes 2, x -5 becomes 0, and a y sent as a string reads as 0.
  const Case cases[] = {
      // What an honest host sends comes back as it was: the host reads it as before.
      {"{[\"hidden\"]=true,[\"id\"]=7,[\"kind\"]=\"coffee\",[\"q\"]=97,[\"x\"]=40,[\"y\"]=58}",
       "{[\"hidden\"]=true,[\"id\"]=7,[\"kind\"]=\"coffee\",[\"q\"]=97,[\"x\"]=40,[\"y\"]=58}"},
      {"{[\"blue\"]=true,[\"id\"]=8,[\"kind\"]=\"tea\",[\"q\"]=100,[\"x\"]=4500,[\"y\"]=3600}",
       "{[\"blue\"]=true,[\"id\"]=8,[\"kind\"]=\"tea\",[\"q\"]=100,[\"x\"]=4500,[\"y\"]=3600}"},
      // Whatever else the host's table carries stays with the host.
      {"{[\"id\"]=9,[\"kind\"]=\"matcha\",[\"pad\"]=\"" + padding +
           "\",[\"q\"]=30,[\"x\"]=40,[\"y\"]=50,[\"z\"]={[1]={},[2]=\"y\"}}",
       "{[\"id\"]=9,[\"kind\"]=\"matcha\",[\"q\"]=30,[\"x\"]=40,[\"y\"]=50}"},
      // Fields of the item's own, as the game reads them.
      {"{[\"blue\"]=1,[\"hidden\"]=\"\",[\"kind\"]=\"tea\",[\"q\"]=250,[\"sel\"]=2.5,[\"x\"]=-5,[\"y\"]=\"50\"}",
       "{[\"hidden\"]=true,[\"kind\"]=\"tea\",[\"q\"]=100,[\"sel\"]=2,[\"x\"]=0,[\"y\"]=0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    // The log keeps growing across messages, so it is emptied for each case to count that case's
    // reply alone.
    messagesSentToHost().clear();
    receive("{[\"it\"]=" + c.it + ",[\"t\"]=\"got\"}");
    const std::vector<SentMessage>& sent = messagesSentToHost();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "{[\"it\"]=" + c.back + ",[\"t\"]=\"drop\"}");
  }
  EXPECT_EQ(backpack.size(), 9u);
}

TEST_F(Guest, ItemsHandedOverInOneFrameAreSavedOnceAtItsEnd) {
  // The guest's save holds only its progress, and only once there is a save.
  coopRole.clear();
  saveGame();
  coopRole = "guest";
  const std::string before = readText(dir / SAVE_FILE_NAME);
  // Nine hidden ingredients in one frame: before, nine whole saves.
  for (double id = 1; id <= 9; id++) {
    receive("{[\"it\"]={[\"hidden\"]=true,[\"id\"]=" + numberToText(id) +
            ",[\"kind\"]=\"coffee\",[\"q\"]=95,[\"x\"]=40,[\"y\"]=50},[\"t\"]=\"got\"}");
  }
  EXPECT_EQ(backpack.size(), 9u);
  // The count in memory is already up to date; it is just the writing that waits.
  EXPECT_EQ(stats.hidden, 9);
  EXPECT_EQ(readText(dir / SAVE_FILE_NAME), before) << "saved before the frame ended";
  // The frame's network update ends with the one save, whether or not a host is there.
  updateCoop(1.0 / 60);
  const Value saved = readSaveTable().getFieldC("stats");
  EXPECT_EQ(saved.getFieldC("hidden").number, 9);
  EXPECT_TRUE(saved.getFieldC("packed").boolean);
  // Nothing is owed to the next frame.
  writeText(dir / SAVE_FILE_NAME, before);
  updateCoop(1.0 / 60);
  EXPECT_EQ(readText(dir / SAVE_FILE_NAME), before);
}

TEST_F(Guest, MissedShowsTheErrorWithItsSound) {
  listenForSounds();
  receive("{[\"t\"]=\"missed\"}");
  EXPECT_EQ(message, "Too slow! Someone else picked that one up.");
  EXPECT_EQ(playedSoundNames(), std::vector<std::string>{"error"});
}

TEST_F(Guest, ChatLinesAreCleanedAndEmptyOnesDropped) {
  listenForSounds();
  settings.sfx = 1;
  playClock = 12;
  // The colour may be a string that holds a number. The tab inside the line becomes a space and
  // the ends are trimmed.
  receive("{[\"c\"]=\"4\",[\"n\"]=\"Ann!\",[\"s\"]=\"  hello\\tthere  \",[\"t\"]=\"chat\"}");
  receive("{[\"c\"]=nan,[\"n\"]=5,[\"s\"]=\"hi\",[\"t\"]=\"chat\"}");
  receive("{[\"n\"]=\"Bo\",[\"s\"]=\"   \",[\"t\"]=\"chat\"}");
  receive("{[\"n\"]=\"Bo\",[\"s\"]=7,[\"t\"]=\"chat\"}");
  ASSERT_EQ(chatLog.size(), 2u);
  EXPECT_EQ(chatLog[0].name, "Ann");
  EXPECT_EQ(chatLog[0].colour, 4);
  EXPECT_EQ(chatLog[0].text, "hello there");
  // Lines are stamped with playClock, not with the time of day.
  EXPECT_EQ(chatLog[0].time, 12);
  EXPECT_EQ(chatLog[1].name, "Gloomcap");
  EXPECT_EQ(chatLog[1].colour, 0);
  std::vector<PlayedSound> sounds = playedSounds();
  // The two dropped lines make no sound either.
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].name, "click");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.6f);
  EXPECT_FLOAT_EQ(sounds[0].pitch, 1.0f);
}

TEST_F(Guest, TheChatLogKeepsTheLastFiftyLines) {
  // Calls the log directly, one line past its size, so the oldest line, "1", has to go.
  for (int i = 1; i <= 51; i++) addChatLine(textValue("Ann"), 1, std::to_string(i));
  ASSERT_EQ(chatLog.size(), 50u);
  EXPECT_EQ(chatLog.front().text, "2");
  EXPECT_EQ(chatLog.back().text, "51");
}

TEST_F(Guest, UnknownKindsAndWelcomesAreIgnored) {
  worldItems = {itemWithId(1, 10)};
  std::string world = valueToText(itemListToValue(worldItems));
  // "GONE" names an item that exists, so it would remove it if the case of the letters were
  // ignored. The welcome is refused because no join is waiting; the id stays 2 instead of the 3 it
  // carries.
  for (const char* text :
       {"{[\"t\"]=\"hi\"}", "{[\"t\"]=5}", "{[\"id\"]=1}", "{[\"t\"]=\"GONE\",[\"id\"]=1}", WELCOME}) {
    receive(text);
  }
  EXPECT_EQ(valueToText(itemListToValue(worldItems)), world);
  EXPECT_EQ(coopRole, "guest");
  EXPECT_EQ(myPlayerId, 2);
}
