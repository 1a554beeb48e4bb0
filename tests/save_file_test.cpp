// The save file: the worked save, the check whether a save exists, both loading rules
// with their random draws, the guest rule, the fresh marker and erasing everything.
#include "app/save/save_file.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/application.h"
#include "app/menus.h"
#include "app/save/profile.h"
#include "app/save/save_folder.h"
#include "coop/session.h"
#include "tests/rng_back.h"
#include "tests/save_test_folder.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/book.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// The comparison is byte for byte, so the text pins the sorted keys at each level, whole numbers
// without a decimal point and the absence of "blueTea", which is left out while the tea is not
// active. A new saved field has to be added both here and in setWorkedState.
const std::string WORKED_SAVE =
    R"(return {["bag"]={},["book"]={},["brews"]=0,["bushes"]={[1]={["bi"]=2,["k"]=0.25,["s"]=1.2,["v"]=4,)"
    R"(["x"]=3000,["y"]=2500}},["flags"]={},["items"]={[1]={["kind"]="coffee",["q"]=62,["x"]=1200.5,["y"]=880}},)"
    R"(["lantern"]=false,["px"]=4500,["py"]=3640,["stats"]={["flyfind"]=false,["hidden"]=0,["lit"]=false,)"
    R"(["nights"]=0,["owl"]=false,["packed"]=false,["seen"]={},["sprint"]=0,["visited"]={}},)"
    R"(["tod"]={["day"]=1,["phase"]="day",["t"]=0},["trees"]={[1]={["bi"]=1,["c"]=0.5,["s"]=0.9,["v"]=2,)"
    R"(["x"]=100,["y"]=200}},["ver"]=2})";

// Sets up the state whose save is WORKED_SAVE. The two must change together.
void setWorkedState() {
  auto coffee = std::make_shared<Item>();
  coffee->kind = "coffee";
  coffee->x = 1200.5;
  coffee->y = 880;
  coffee->q = 62;
  worldItems = {coffee};
  backpack.clear();
  // The bush's values are x, y, s, v, k and bi in that order; the seventh has no entry in the
  // save. The tree's are x, y, s, v, c and bi.
  bushes = {{3000, 2500, 1.2, 4, 0.25, 2, 0}};
  trees = {{100, 200, 0.9, 2, 0.5, 1}};
  timeOfDay = {"day", 0, 1};
  blueTeaEnd = 0;
  lanternOn = false;
  // A newly made hero stands at 4500, 3640, which is where px and py in the worked text come from.
  player = LocalPlayer{};
  recipeBook.clear();
  storyFlags.clear();
  brewCount = 0;
  stats = ProgressStats{};
  // saveGame writes nothing until a game has started, so the worked save depends on this flag.
  gameStarted = true;
}

// Junk in every variable a load replaces, so a test sees what the load put there.
void scrambleState() {
  // The world gets exactly one item, which lets a test that must leave the world alone check for a
  // size of 1.
  worldItems = {std::make_shared<Item>()};
  backpack = {std::make_shared<Item>()};
  bushes = {{1, 1, 1, 1, 1, 1, 1}};
  trees = {{2, 2, 2, 2, 2, 2}};
  timeOfDay = {"night", 300, 7};
  blueTeaEnd = 55;
  lanternOn = true;
  player = LocalPlayer{};
  player->x = 1;
  player->stamina = 3;
  recipeBook = {{"tea", {}}};
  storyFlags = {{"legend", true}};
  // Tests of refused loads look for this 9 to see that nothing was touched.
  brewCount = 9;
  stats.nights = 5;
  currentWeather = {"rain", 5, 5, 1, "fog"};
  currentArea = 3;
  lastBrewQuality = 80;
  lastBrewName = "coffee";
  pendingStoryPages = std::vector<std::string>{"page"};
  message = "hello";
  messageTimer = 2;
  // Off, so that a successful load has to switch it on and a refused one can be seen to leave it.
  gameStarted = false;
}

// A save whose world parts are given as table text; the rest is the worked save's.
std::string saveWith(const std::string& entries) {
  // The one tree keeps the load from generating a forest and using up random draws. Entries come
  // last, and a key given twice takes its later value, so a test can pass "bushes={...}" to
  // replace the empty list. With no entries the text ends in a comma before the brace, which the
  // reader accepts.
  return "return {ver=2,items={},bag={},bushes={},trees={{x=100,y=200}}," + entries + "}";
}

class SaveFile : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
  }
  fs::path saveFile() const { return dir / "gloomcap_save.dat"; }
  // Scrambling comes between writing and loading, so each value checked afterwards was put there
  // by the load. ASSERT_TRUE needs a void function, and on failure it leaves only this helper, not
  // the test that called it.
  void load(const std::string& text) {
    writeText(saveFile(), text);
    scrambleState();
    ASSERT_TRUE(loadSavedGame()) << text;
  }
};

}  // namespace

TEST_F(SaveFile, WorkedSaveIsWrittenByteForByte) {
  setWorkedState();
  saveGame();
  EXPECT_EQ(readText(saveFile()), WORKED_SAVE);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with "return {".
  EXPECT_EQ(WORKED_SAVE.rfind("return {", 0), 0u);
  EXPECT_TRUE(hasSave);
  EXPECT_FALSE(lastSaveFailed);
}

TEST_F(SaveFile, WorkedSaveLoadsBackToTheSameState) {
  // The scrambled state differs from the worked one, so the zeros, empty strings and empty lists
  // below show that the load cleared what the save doesn't hold, such as the weather, the message
  // and the last brew.
  load(WORKED_SAVE);
  ASSERT_EQ(worldItems.size(), 1u);
  EXPECT_EQ(worldItems[0]->kind, "coffee");
  EXPECT_EQ(worldItems[0]->x, 1200.5);
  EXPECT_EQ(worldItems[0]->y, 880);
  EXPECT_EQ(worldItems[0]->q, 62);
  EXPECT_TRUE(backpack.empty());
  ASSERT_EQ(bushes.size(), 1u);
  EXPECT_EQ(bushes[0].s, 1.2);
  EXPECT_EQ(bushes[0].v, 4);
  EXPECT_EQ(bushes[0].k, 0.25);
  EXPECT_EQ(bushes[0].bi, 2);
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0].c, 0.5);
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 1);
  EXPECT_EQ(blueTeaEnd, 0);
  EXPECT_FALSE(lanternOn);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 3640);
  EXPECT_EQ(player->stamina, 100) << "a new hero record";
  EXPECT_TRUE(recipeBook.empty());
  EXPECT_TRUE(storyFlags.empty());
  EXPECT_EQ(brewCount, 0);
  EXPECT_EQ(stats.nights, 0);
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_EQ(currentWeather.pending, "");
  EXPECT_EQ(currentWeather.amount, 0);
  EXPECT_EQ(currentArea, 0);
  EXPECT_EQ(lastBrewQuality, 0);
  EXPECT_EQ(lastBrewName, "");
  EXPECT_FALSE(pendingStoryPages);
  EXPECT_EQ(message, "");
  EXPECT_EQ(messageTimer, 0);
  EXPECT_TRUE(gameStarted);

  // Saving what was just loaded has to give the same bytes, which also catches a field that is
  // read slightly differently from how it was written.
  saveGame();
  EXPECT_EQ(readText(saveFile()), WORKED_SAVE);
}

TEST_F(SaveFile, FullWorldSurvivesSaveAndLoad) {
  seedRandom(31);
  generateWorld();
  gameStarted = true;
  // The bag shares these two items with the world list, so the save holds them in both lists, and
  // the pick set on the first appears in both.
  backpack = {worldItems[3], worldItems[4]};
  backpack[0]->sel = 1;
  worldItems[0]->hasId = true;
  worldItems[0]->id = 12;
  timeOfDay = {"night", 321.25, 4};
  // The tea is written only while its end lies at most 1200 s ahead of the clock. This value
  // belongs to the night of day 4 set above, and the search below makes sure it reached the file.
  blueTeaEnd = 5000;
  lanternOn = true;
  player->x = 1234.5;
  // Reads as coffee with a best of 71, and under grade 2 one brew with a best of 71.
  recipeBook = {{"coffee", {71, {{2, {1, 71}}}}}};
  storyFlags = {{"first", true}};
  brewCount = 3;
  stats.visited = {1, 4};
  stats.seen = {"fog"};
  stats.owl = true;
  saveGame();
  std::string first = readText(saveFile());
  EXPECT_NE(first.find(R"(["blueTea"]=5000)"), std::string::npos);

  // Comparing the second save's text with the first covers each written field without listing
  // them, and the scrambling keeps values left in memory from passing for loaded ones.
  scrambleState();
  ASSERT_TRUE(loadSavedGame());
  saveGame();
  EXPECT_EQ(readText(saveFile()), first);
}

TEST_F(SaveFile, BlueTeaIsWrittenOnlyWhileActiveAndReadElseZero) {
  setWorkedState();
  blueTeaEnd = 1300;  // more than 1200 s ahead: not active
  saveGame();
  EXPECT_EQ(readText(saveFile()).find("blueTea"), std::string::npos);
  // A number in quotes is not converted. The scrambled 55 has to become 0, not stay and not turn
  // into 900.
  load(saveWith(R"(blueTea="900")"));
  EXPECT_EQ(blueTeaEnd, 0);
  load(saveWith("blueTea=900"));
  EXPECT_EQ(blueTeaEnd, 900);
}

TEST_F(SaveFile, WhatCountsAsNoSave) {
  // Each text misses in its own way: empty, the fresh marker, no table text, items that are no
  // table, a bare number, text after the table, and a table left open. The reader gives back
  // nothing at all for the last two, although both hold an items table.
  const char* texts[] = {"", "return {fresh=true}", "not a save", "return {items=5}", "return 5",
                         "return {items={}} trailing", "return {[\"items\"]={}"};
  for (const char* text : texts) {
    writeText(saveFile(), text);
    EXPECT_TRUE(readSaveTable().kind == VALUE_NIL) << text;
    scrambleState();
    EXPECT_FALSE(loadSavedGame()) << text;
    EXPECT_EQ(brewCount, 9) << "nothing changes: " << text;
    EXPECT_FALSE(gameStarted);
  }
  // An items table alone is enough to count as a save; even the version may be absent.
  writeText(saveFile(), "return {items={}}");
  EXPECT_EQ(readSaveTable().kind, VALUE_TABLE);
}

TEST_F(SaveFile, FreshMarkerIsWrittenOnlyWhenThereIsNoFile) {
  ensureSaveFile();
  EXPECT_EQ(readText(saveFile()), "return {fresh=true}");
  // Six letters, a space and the twelve characters of the table make 19, so a newline at the end
  // would fail here.
  EXPECT_EQ(readText(saveFile()).size(), 19u);
  EXPECT_FALSE(lastSaveFailed);
  EXPECT_TRUE(readSaveTable().kind == VALUE_NIL) << "continue is not offered";

  // An empty or broken file is still a file. The marker must not replace it, as that would destroy
  // whatever it holds.
  for (const char* existing : {"", "broken {"}) {
    writeText(saveFile(), existing);
    ensureSaveFile();
    EXPECT_EQ(readText(saveFile()), existing);
  }
}

TEST_F(SaveFile, OlderSaveKeepsClockAndProgressButGetsANewWorld) {
  // The text mixes what an older save hands on (clock, book, flags and brews) with what it loses:
  // bag, stats, items and the hero's place.
  const std::string progress =
      R"(tod={phase="night",t=120,day=3},book={coffee={best=80}},flags={first=true},brews=4,)"
      R"(bag={{kind="tea",x=1,y=2,q=50}},stats={nights=2},items={{kind="coffee",x=5,y=5,q=20}},px=1,py=2)";
  // A version of 1 and no version at all have to behave alike.
  for (const std::string& version : {std::string("ver=1,"), std::string()}) {
    seedRandom(77);
    load("return {" + version + progress + "}");
    // The state is noted before anything else draws, for comparison with a plain generateWorld
    // from the same seed.
    uint64_t afterLoad = rngState;
    // The items are copied by value because the generateWorld call below fills worldItems anew.
    std::vector<Item> loadedItems;
    for (const auto& item : worldItems) loadedItems.push_back(*item);

    EXPECT_EQ(timeOfDay.phase, "night");
    EXPECT_EQ(timeOfDay.t, 120);
    EXPECT_EQ(timeOfDay.day, 3);
    EXPECT_EQ(recipeBook.at("coffee").best, 80);
    EXPECT_EQ(storyFlags, (std::map<std::string, bool>{{"first", true}}));
    EXPECT_EQ(brewCount, 4);
    EXPECT_TRUE(backpack.empty());
    EXPECT_EQ(stats.nights, 0);
    EXPECT_EQ(player->x, HERO_START.x);

    seedRandom(77);
    generateWorld();
    EXPECT_EQ(afterLoad, rngState) << "only the draws of a new world";
    ASSERT_EQ(loadedItems.size(), worldItems.size());
    EXPECT_EQ(loadedItems[0].x, worldItems[0]->x);
    EXPECT_EQ(loadedItems[0].kind, worldItems[0]->kind);
  }

  // A clock that is no table cannot be carried over, so the saved "night" is dropped, while the
  // brews beside it are still read.
  load(R"(return {ver=1,items={},tod="night",brews=2})");
  EXPECT_EQ(timeOfDay.phase, "day") << "the new world's first morning";
  EXPECT_EQ(brewCount, 2);
}

TEST_F(SaveFile, EmptyTreeListGetsGeneratedTrees) {
  // The bush has its own v and k, so reading it takes no draw, and the first draw after the seed
  // belongs to the trees.
  const std::string text = R"(return {ver=2,items={{kind="coffee",x=3000,y=3000,q=20}},bag={},)"
                           R"(bushes={{x=5000,y=5000,s=1,v=2,k=0.5,bi=1}},trees={}})";
  seedRandom(8);
  load(text);
  uint64_t afterLoad = rngState;
  // Keeps the loaded forest apart from the second one generated for the comparison.
  std::vector<Tree> loaded = trees;
  ASSERT_GT(loaded.size(), 100u);

  // With the loaded items and bushes in place, the same state makes the same trees.
  seedRandom(8);
  // The loaded items and bushes must still be in place here. The load has them ready before it
  // makes trees, and the same seed gives the same forest only in the same surroundings.
  std::vector<Tree> expected = generateTrees();
  ASSERT_EQ(loaded.size(), expected.size());
  for (size_t i = 0; i < loaded.size(); i++) {
    EXPECT_EQ(loaded[i].x, expected[i].x);
    EXPECT_EQ(loaded[i].y, expected[i].y);
  }
  // One more draw brings the replay level with the load. A load that drew before the trees, or
  // drew more often, would end in another state.
  randomUnit();  // the weather's draw comes last
  EXPECT_EQ(afterLoad, rngState);
}

TEST_F(SaveFile, TreesAndBushesByTheLandmarksAreDropped) {
  // The places lie close to the limits on both sides. At y 3500 a bush at x 1600 goes and one at
  // 1640 stays, while a tree at 1600 goes and one at 1650 stays. The trees at (1, 1) and (2, 2)
  // stand first and last to show that dropping the ones between doesn't reorder the list.
  load(R"(return {ver=2,items={},bag={},bushes={)"
       R"({x=4500,y=4500},{x=4500,y=3660,v=1,k=0},{x=1600,y=3500},{x=1640,y=3500},{x=4610,y=3760}},)"
       R"(trees={{x=1,y=1},{x=4465,y=3660},{x=4415,y=3545},{x=4610,y=3780},{x=1600,y=3500},)"
       R"({x=1650,y=3500},{x=4720,y=3675},{x=2,y=2}}})");
  // Bushes closer than 80 to the campfire or tent, or than 160 to the stall, go; trees
  // closer than 110, or 190 to the stall. The rest keep their order.
  std::vector<std::pair<double, double>> bushPlaces, treePlaces;
  // Only the places are compared, since most of these bushes leave out v and k, which are then
  // drawn at random.
  for (const Bush& b : bushes) bushPlaces.push_back({b.x, b.y});
  for (const Tree& t : trees) treePlaces.push_back({t.x, t.y});
  EXPECT_EQ(bushPlaces, (std::vector<std::pair<double, double>>{{4500, 4500}, {4500, 3660}, {1640, 3500}, {4610, 3760}}));
  EXPECT_EQ(treePlaces, (std::vector<std::pair<double, double>>{{1, 1}, {4415, 3545}, {1650, 3500}, {4720, 3675}, {2, 2}}));
}

TEST_F(SaveFile, MissingBushShapeAndShadeAreDrawnInOrder) {
  struct Case {
    const char* bush;
    int draws;        // before the weather's draw
    bool drawnShape;  // v comes from the first draw
    bool drawnShade;  // k from the next
  };
  // An absent v or k is drawn, but one of the wrong kind is not: v=true gives shape 1 and k="x"
  // gives shade 0.5 without a draw. An entry that is no table counts as having neither, so it
  // takes both draws.
  const Case cases[] = {
      {"{x=3000,y=2500,s=1.2,bi=2}", 2, true, true},
      {"{x=3000,y=2500,v=true,bi=2}", 1, false, true},
      {"{x=3000,y=2500,k=\"x\",bi=2}", 1, true, false},
      {"{x=3000,y=2500,v=3,k=0.75,bi=2}", 0, false, false},
      // nan and inf stand for nothing, as an absent entry does.
      {"{x=3000,y=2500,v=nan,k=inf,bi=2}", 2, true, true},
      {"5", 2, true, true},
  };
  for (const Case& c : cases) {
    seedRandom(4242);
    uint64_t start = rngState;
    load(saveWith(std::string("bushes={") + c.bush + "}"));
    // The added one is the weather's draw, which each of these loads makes after the bushes.
    ASSERT_EQ(rngback::drawsBetween(start, rngState), c.draws + 1) << c.bush;
    // The same seed again replays the load's draws in order: shape if drawn, shade if drawn, then
    // weather. The -1 marks a draw that this case doesn't make.
    seedRandom(4242);
    double first = c.draws > 0 ? randomUnit() : -1;
    double second = c.draws > 1 ? randomUnit() : -1;
    double weather = randomUnit();
    ASSERT_EQ(bushes.size(), 1u);
    const Bush& b = bushes[0];
    // A drawn shape is 1 to 4: a draw of 0.6 gives floor(2.4) + 1 = 3. Without a drawn shape it is
    // the saved 3 in the case with no draws, and otherwise 1.
    EXPECT_EQ(b.v, c.drawnShape ? int(std::floor(first * 4)) + 1 : (c.draws == 0 ? 3 : 1)) << c.bush;
    // The shade takes the second draw only when the shape used the first. With v=true the first
    // draw goes to the shade.
    double shadeDraw = c.drawnShape ? second : first;
    EXPECT_EQ(b.k, c.drawnShade ? shadeDraw : (c.draws == 0 ? 0.75 : 0.5)) << c.bush;
    // The duration runs from 60 to 120 in whole steps: a draw of 0.5 gives floor(30.5) + 60 = 90.
    // It matches only if the bushes used exactly the draws expected of them.
    EXPECT_EQ(currentWeather.duration, std::floor(weather * 61) + 60) << c.bush;
  }
  // An entry that is no table: a bush at (0, 0) of size 1 in the area found there.
  EXPECT_EQ(bushes[0].x, 0);
  // These checks read what the last case left behind, so the entry "5" has to stay at the end of
  // the table.
  EXPECT_EQ(bushes[0].s, 1);
  EXPECT_EQ(bushes[0].bi, areaAt(0, 0));
}

TEST_F(SaveFile, MissingAreaIsFoundFromThePosition) {
  // The two trees share a place and differ only in bi. Absent, it is looked up from the position;
  // present but of the wrong kind, it becomes 1 and the position is not asked.
  load(saveWith("bushes={{x=8000,y=500,v=1,k=0}},trees={{x=900,y=6500},{x=900,y=6500,bi=\"2\"}}"));
  EXPECT_EQ(bushes[0].bi, areaAt(8000, 500));
  EXPECT_EQ(trees[0].bi, areaAt(900, 6500));
  EXPECT_EQ(trees[1].bi, 1);
  EXPECT_NE(areaAt(900, 6500), 1) << "the test needs a place outside area 1";
}

TEST_F(SaveFile, LanternStaysLitOnlyAtNight) {
  struct Case {
    const char* entries;
    bool lit;
  };
  // A lantern of 1 counts as lit, since only false or a missing entry means unlit. By day even a
  // true lantern goes out, and a missing one has to overrule the lit lantern the scrambling left.
  const Case cases[] = {
      {R"(lantern=true,tod={phase="day",t=10,day=1})", false},
      {R"(lantern=true,tod={phase="night",t=10,day=1})", true},
      {R"(lantern=1,tod={phase="night"})", true},
      {R"(lantern=false,tod={phase="night"})", false},
      {R"(tod={phase="night"})", false},
  };
  for (const Case& c : cases) {
    load(saveWith(c.entries));
    EXPECT_EQ(lanternOn, c.lit) << c.entries;
  }
}

TEST_F(SaveFile, HeroPositionFallsBackToTheStart) {
  load(saveWith(""));
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 3640);
  // Each coordinate falls back by itself: the quoted 10 gives the start's 4500, while the 20
  // beside it is kept.
  load(saveWith(R"(px="10",py=20)"));
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 20);
  // A hero at nan once stopped the camera and came back with every save.
  load(saveWith(R"(px=nan,py=-inf)"));
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 3640);
  // Infinity counts as absent, but 1e300 is a finite number and is taken as it stands. Unlike
  // items, bushes and trees, the hero is not moved to the edge of the world by the load.
  load(saveWith(R"(px=inf,py=1e300)"));
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 1e300);
}

TEST_F(SaveFile, NumbersThatAreNanOrInfCountAsAbsent) {
  load(saveWith(R"(tod={phase="night",t=nan,day=inf},blueTea=inf,brews=nan,bushes={{x=nan,y=3000,v=4,k=0.5}})"));
  EXPECT_EQ(timeOfDay.phase, "night");
  EXPECT_EQ(timeOfDay.t, 0) << "a nan clock would never reach the end of the night";
  EXPECT_EQ(timeOfDay.day, 1);
  EXPECT_EQ(blueTeaEnd, 0);
  EXPECT_EQ(brewCount, 0);
  ASSERT_EQ(bushes.size(), 1u);
  EXPECT_EQ(bushes[0].x, 0);
  // The area is looked up after the bad x has become 0, so it is the one at (0, 3000).
  EXPECT_EQ(bushes[0].bi, areaAt(0, 3000));
  // A clock before or past its phase is read at the phase's nearest end.
  load(saveWith(R"(tod={t=-5e300})"));
  // The clock is held between 0 and PHASE_LENGTH, so a finite but absurd time ends at the nearer
  // end and is not treated as absent.
  EXPECT_EQ(timeOfDay.t, 0);
  load(saveWith(R"(tod={phase="night",t=5e300})"));
  EXPECT_EQ(timeOfDay.t, PHASE_LENGTH);
  // A version that is no number is an older save: a new world under the saved clock.
  load(R"(return {ver=nan,items={{kind="tea"}},tod={day=4}})");
  EXPECT_EQ(worldItems.size(), 267u);
  EXPECT_EQ(timeOfDay.day, 4);
}

TEST_F(SaveFile, DamagedCountsPlacesAndRecipesComeBackInRange) {
  // Finite values out of range are moved to the nearest limit, not dropped: an item at (1e30,
  // -1e30) lands at (WORLD_WIDTH, 0), and a best of 1e308 becomes 100. Recipe names must match
  // exactly, so "coffee " with its trailing space is left out like "lava".
  load(saveWith(R"(stats={nights=-1e308,hidden=-3,sprint=-0.5},brews=-7,)"
                R"(items={{kind="coffee",x=1e30,y=-1e30},{kind="tea",x=-5,y=7e3}},)"
                R"(bushes={{x=1e30,y=3000,v=1,k=0.5}},trees={{x=-1e30,y=1e300}},)"
                R"(book={lava={best=100},coffee={best=1e308,[2]={n=-1e308,best=-4}},["coffee "]={best=5}})"));
  EXPECT_EQ(stats.nights, 0) << "-1e308 nights would never reach the five-night sleep";
  EXPECT_EQ(stats.hidden, 0);
  EXPECT_EQ(stats.sprint, 0);
  EXPECT_EQ(brewCount, 0);
  ASSERT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(worldItems[0]->x, WORLD_WIDTH);
  EXPECT_EQ(worldItems[0]->y, 0);
  EXPECT_EQ(worldItems[1]->x, 0);
  EXPECT_EQ(worldItems[1]->y, WORLD_HEIGHT);
  ASSERT_EQ(bushes.size(), 1u);
  EXPECT_EQ(bushes[0].x, WORLD_WIDTH);
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0].x, 0);
  EXPECT_EQ(trees[0].y, WORLD_HEIGHT);
  ASSERT_EQ(recipeBook.size(), 1u) << "only the recipes the game brews";
  EXPECT_EQ(recipeBook.at("coffee").best, 100);
  EXPECT_EQ(recipeBook.at("coffee").grades.at(2).n, 0);
  EXPECT_EQ(recipeBook.at("coffee").grades.at(2).best, 0);
  // Each comes back as read: the save holds them in range from now on.
  saveGame();
  // The file is read back as a plain table, without the load's own limits, so the values seen here
  // are those really written.
  Value saved = readSaveTable();
  EXPECT_EQ(saved.getFieldC("items").getIndex(1).getFieldC("x").number, WORLD_WIDTH);
  EXPECT_EQ(saved.getFieldC("stats").getFieldC("nights").number, 0);
  EXPECT_EQ(saved.getFieldC("book").getFieldC("lava").kind, VALUE_NIL);
}

TEST_F(SaveFile, OnlyTheGamesOwnKindsAreLoadedAndNoMoreThanFit) {
  std::string bag;
  // The q values 1 to 12 number the coffees, so the check below can tell which of them got a slot.
  for (int q = 1; q <= 12; q++) bag += "{kind=\"coffee\",q=" + std::to_string(q) + "},";
  // The two unknown kinds stand first in the bag to show that they use up no slot. "Coffee" is one
  // of them because kinds are matched with their case.
  load(saveWith(R"(items={{kind="lava",q=5},{kind="tea",q=6},{kind=5},{kind="berry",q=7},{kind="blossom"},{}},)"
                R"(bag={{kind="lava"},{kind="Coffee"},)" + bag + "}"));
  ASSERT_EQ(worldItems.size(), 2u) << "lava, a number, a drink and no kind at all are no items";
  EXPECT_EQ(worldItems[0]->kind, "tea");
  EXPECT_EQ(worldItems[1]->kind, "berry");
  ASSERT_EQ(backpack.size(), size_t(BACKPACK_CAPACITY)) << "the bag's nine slots, filled in its order";
  // Slot 0 holds q 1 and slot 8 holds q 9; the coffees numbered 10 to 12 found no room.
  for (size_t i = 0; i < backpack.size(); i++) EXPECT_EQ(backpack[i]->q, double(i + 1));

  std::string items;
  // Five hundred items more than the limit, so a load that doesn't stop there shows in the count.
  for (size_t q = 1; q <= WORLD_ITEMS_LIMIT + 500; q++) items += "{kind=\"matcha\",q=" + std::to_string(q % 100) + "},";
  load(saveWith("items={" + items + "}"));
  EXPECT_EQ(worldItems.size(), WORLD_ITEMS_LIMIT);
  saveGame();
  EXPECT_EQ(size_t(readSaveTable().getFieldC("items").len()), WORLD_ITEMS_LIMIT);
}

TEST_F(SaveFile, ANegativeZeroIsReadAsZero) {
  load(saveWith(R"(items={{kind="coffee",q=-0,x=-0,y=-0}},bag={{kind="tea",q=-0}},brews=-0,)"
                R"(stats={nights=-0,hidden=-0,sprint=-0},tod={t=-0},bushes={{x=-0,y=3000,v=1,k=0.5}})"));
  for (double n : {worldItems[0]->q, worldItems[0]->x, worldItems[0]->y, backpack[0]->q, brewCount, stats.nights,
                   stats.hidden, stats.sprint, timeOfDay.t, bushes[0].x}) {
    // Negative zero compares equal to zero, so this check alone would let it pass; signbit on the
    // next line tells the two apart.
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(std::signbit(n)) << "shown as \"-0\"";
  }
  saveGame();
  // The search covers the whole text and would also hit a number such as -0.5, so nothing in this
  // save may be a negative fraction.
  EXPECT_EQ(readText(saveFile()).find("-0"), std::string::npos) << readText(saveFile());
}

TEST_F(SaveFile, SavedPicksAreKept) {
  // The pick sits in the middle, where offering the bag's items to the pick rules in order would
  // not have put it first.
  load(saveWith(R"(bag={{kind="tea",q=1},{kind="matcha",q=2,sel=1},{kind="tea",q=3}})"));
  ASSERT_EQ(backpack.size(), 3u);
  EXPECT_EQ(backpack[0]->sel, 0);
  EXPECT_EQ(backpack[1]->sel, 1);
  EXPECT_EQ(backpack[2]->sel, 0);
}

TEST_F(SaveFile, LoadedPicksAreOnesThePickRulesCouldHaveMade) {
  struct Case {
    const char* bag;
    std::vector<int> picks;  // each item's pick place after the load
  };
  // At most three items are picked. In the second case the berry is no pick, the tea is passed
  // over after a coffee, and the fourth coffee comes too late. Where picks were saved, gaps close
  // without filling up: 2 and 3 become 1 and 2 once the berry's 1 is gone, and the unpicked coffee
  // stays unpicked. Of two items with pick 1 the first keeps it. Even a sel of -1 counts as a
  // saved pick, so the other coffee isn't offered to the rules.
  const Case cases[] = {
      // A bag saved without picks offers its items to the pick rules in bag order.
      {R"({{kind="tea"},{kind="matcha"},{kind="tea"},{kind="tea"}})", {1, 2, 3, 0}},
      {R"({{kind="berry"},{kind="coffee"},{kind="tea"},{kind="coffee"},{kind="coffee"},{kind="coffee"}})",
       {0, 1, 0, 2, 3, 0}},
      // Saved picks stay, mixed kinds too, less those the rules could not have made,
      // and are numbered 1..n again in their order.
      {R"({{kind="coffee",sel=1},{kind="matcha",sel=2},{kind="tea",sel=3}})", {1, 2, 3}},
      {R"({{kind="berry",sel=1},{kind="coffee",sel=2},{kind="coffee",sel=3},{kind="coffee"}})", {0, 1, 2, 0}},
      {R"({{kind="coffee",sel=1},{kind="coffee",sel=2},{kind="coffee",sel=3},{kind="berry",sel=4}})", {1, 2, 3, 0}},
      {R"({{kind="coffee",sel=7},{kind="coffee",sel=1}})", {0, 1}},
      {R"({{kind="coffee",sel=1},{kind="coffee",sel=1},{kind="coffee",sel=2}})", {1, 0, 2}},
      {R"({{kind="coffee",sel=3},{kind="coffee"},{kind="coffee",sel=1}})", {2, 0, 1}},
      {R"({{kind="coffee",sel=-1},{kind="coffee"}})", {0, 0}},
  };
  for (const Case& c : cases) {
    load(saveWith(std::string("bag=") + c.bag));
    std::vector<int> picks;
    for (const auto& item : backpack) picks.push_back(item->sel);
    EXPECT_EQ(picks, c.picks) << c.bag;
  }
}

TEST_F(SaveFile, ListsEndAtTheirFirstGap) {
  // The matcha at 4 lies behind the missing 3 and is not reached. The bag has no entry 1, so it
  // ends before its only item.
  load(saveWith(R"(items={[1]={kind="tea"},[2]={kind="coffee"},[4]={kind="matcha"}},bag={[2]={kind="tea"}})"));
  ASSERT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(worldItems[1]->kind, "coffee");
  EXPECT_TRUE(backpack.empty());
}

TEST_F(SaveFile, GuestSavesOnlyItsOwnProgress) {
  setWorkedState();
  // This first save, made before the role changes, puts the player's own forest into the file. The
  // guest's save has to leave it there.
  saveGame();
  coopRole = "guest";
  // The emptied world and the moved hero stand for the host's forest in memory; none of that may
  // show up in the file.
  worldItems.clear();
  trees.clear();
  player->x = 7;
  recipeBook = {{"matcha", {66, {{3, {1, 66}}}}}};
  storyFlags = {{"first", true}};
  brewCount = 2;
  stats.nights = 3;
  // Both flags are set to the opposite of what a successful save leaves, so any write to them by
  // the guest's save would be seen.
  hasSave = false;
  lastSaveFailed = true;
  saveGame();

  std::string expected = WORKED_SAVE;
  // Replaces the first match only, and a failed ASSERT_NE leaves just this lambda. The expected
  // text is the worked save with four changes, so all the rest must be kept byte for byte.
  auto replace = [&](const std::string& from, const std::string& to) {
    size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  // The numbered grade comes before "best" in the text, as number keys are written ahead of string
  // keys.
  replace(R"(["book"]={})", R"(["book"]={["matcha"]={[3]={["best"]=66,["n"]=1},["best"]=66}})");
  replace(R"(["brews"]=0)", R"(["brews"]=2)");
  replace(R"(["flags"]={})", R"(["flags"]={["first"]=true})");
  replace(R"(["nights"]=0)", R"(["nights"]=3)");
  EXPECT_EQ(readText(saveFile()), expected);
  EXPECT_FALSE(hasSave) << "a guest's save changes neither flag";
  EXPECT_TRUE(lastSaveFailed);
}

// A guest whose first games are a friend's forest keeps its progress all the same: alone
// in the file, which still counts as no save, so its own world is never the host's.
TEST_F(SaveFile, GuestWithoutAForestKeepsItsProgressAlone) {
  // There is no "items" key, and that absence is what makes readSaveTable report no save. The
  // version is written all the same, because progress without a forest is read back only with it.
  const std::string progressAlone =
      R"(return {["book"]={["matcha"]={[3]={["best"]=66,["n"]=1},["best"]=66}},["brews"]=2,)"
      R"(["flags"]={["first"]=true},["stats"]={["flyfind"]=false,["hidden"]=0,["lit"]=false,["nights"]=3,)"
      R"(["owl"]=false,["packed"]=false,["seen"]={},["sprint"]=0,["visited"]={[1]=true}},["ver"]=2})";
  // No file, the fresh marker, and the progress of an earlier co-op game.
  const std::optional<std::string> before[] = {std::nullopt, "return {fresh=true}",
                                               R"(return {["brews"]=1,["ver"]=2})"};
  for (const std::optional<std::string>& text : before) {
    // The file from the round before has to go, or the case of no file would start with the
    // progress just written.
    fs::remove(saveFile());
    if (text) writeText(saveFile(), *text);
    // This leaves a whole forest in memory, so the test also shows that a guest without a saved
    // forest doesn't write the one it is visiting.
    setWorkedState();
    coopRole = "guest";
    recipeBook = {{"matcha", {66, {{3, {1, 66}}}}}};
    storyFlags = {{"first", true}};
    brewCount = 2;
    stats.nights = 3;
    stats.visited = {1};
    hasSave = false;
    saveGame();
    EXPECT_EQ(readText(saveFile()), progressAlone) << text.value_or("no file");
    EXPECT_TRUE(readSaveTable().kind == VALUE_NIL) << "continue is not offered";
    EXPECT_FALSE(hasSave);
  }
}

TEST_F(SaveFile, SavedProgressIsReadWithAForestOrWithoutOne) {
  struct Case {
    std::string text;
    double brews;
    double nights;
  };
  const Case cases[] = {
      {R"(return {ver=2,book={tea={best=40}},brews=3,stats={nights=2}})", 3, 2},
      {saveWith("book={tea={best=40}},brews=3,stats={nights=2}"), 3, 2},
      // A save of the first version kept no stats.
      {R"(return {ver=1,items={},book={tea={best=40}},brews=3,stats={nights=2}})", 3, 0},
      {"return {fresh=true}", 0, 0},
      {R"(return {book={tea={best=40}},brews=3})", 0, 0},
      {"broken {", 0, 0},
  };
  for (const Case& c : cases) {
    writeText(saveFile(), c.text);
    // The scrambling puts in a tea recipe, a story flag, nine brews and five nights. The cases
    // that expect nothing therefore also check that unreadable progress clears these and doesn't
    // leave them standing.
    scrambleState();
    loadSavedProgress();
    EXPECT_EQ(brewCount, c.brews) << c.text;
    // The cases with brews are the same ones that hold a tea recipe, so the brew count tells
    // whether to expect it.
    EXPECT_EQ(recipeBook.count("tea"), c.brews > 0 ? 1u : 0u) << c.text;
    EXPECT_TRUE(storyFlags.empty()) << c.text;
    EXPECT_EQ(stats.nights, c.nights) << c.text;
    EXPECT_EQ(worldItems.size(), 1u) << "the world stays as it was: " << c.text;
    EXPECT_FALSE(gameStarted) << c.text;
  }
}

// Play starts a first forest of one's own with the progress kept from co-op games, asking
// nothing, as nothing is lost; a saved forest is started over, progress and all, only once
// the player agreed.
TEST_F(SaveFile, PlayKeepsProgressWithoutAForestAndNewGameErasesASavedOne) {
  writeText(saveFile(), R"(return {ver=2,book={tea={best=40}},brews=3,stats={visited={[2]=true}}})");
  // Set from the file by hand, because whether the menu action asks before it starts over depends
  // on this flag.
  hasSave = readSaveTable().kind == VALUE_TABLE;
  ASSERT_FALSE(hasSave);
  activateMenuAction("new");
  EXPECT_EQ(gameState, "story");
  EXPECT_EQ(brewCount, 3);
  EXPECT_EQ(recipeBook.count("tea"), 1u);
  // The saved key is the number 2 with the value true, and it comes back as a member of the set.
  EXPECT_EQ(stats.visited, (std::set<double>{2}));
  Value forest = readSaveTable();
  ASSERT_EQ(forest.kind, VALUE_TABLE) << "the new forest is saved with the progress";
  EXPECT_EQ(forest.getFieldC("brews").number, 3);
  EXPECT_EQ(forest.getFieldC("book").getFieldC("tea").kind, VALUE_TABLE);
  EXPECT_TRUE(forest.getFieldC("stats").getFieldC("visited").getIndex(2).boolean);
  EXPECT_TRUE(hasSave);

  gameState = "menu";
  // With a saved forest the first call only asks, and eraseAskedBy remembers which entry did. The
  // second call is the answer and starts over.
  activateMenuAction("new");
  ASSERT_EQ(eraseAskedBy, "new");
  activateMenuAction("new");
  EXPECT_EQ(brewCount, 0);
  EXPECT_TRUE(recipeBook.empty());
  EXPECT_TRUE(stats.visited.empty());
  // The file is checked too, so the old progress cannot come back with the next load.
  EXPECT_EQ(readSaveTable().getFieldC("brews").number, 0);
}

TEST_F(SaveFile, NothingIsSavedBeforeAGameStarted) {
  setWorkedState();
  gameStarted = false;
  // Both ways of saving are tried, and neither may create a file, since there is no world to put
  // in it.
  saveGame();
  saveOnExit();
  EXPECT_FALSE(fs::exists(saveFile()));
  EXPECT_FALSE(hasSave);
}

TEST_F(SaveFile, FailedSaveIsReportedAndTheNextOneTriesAgain) {
  setWorkedState();
  hasSave = false;
  // A folder under the temporary file's name keeps that file from being written. It is blocked in
  // both places, as the save would otherwise fall back from the program's folder to the per-user
  // one.
  fs::create_directories(dir / "gloomcap_save.dat.tmp");
  fs::create_directories(userDir() / "gloomcap_save.dat.tmp");
  saveGame();
  EXPECT_TRUE(lastSaveFailed);
  EXPECT_FALSE(hasSave);
  // Only the per-user folder is freed, so the next save has to succeed there; the check of the
  // file at the end looks for it in that folder.
  fs::remove(userDir() / "gloomcap_save.dat.tmp");
  saveGame();
  EXPECT_FALSE(lastSaveFailed);
  EXPECT_TRUE(hasSave);
  EXPECT_EQ(readText(userDir() / "gloomcap_save.dat"), WORKED_SAVE);
}

TEST_F(SaveFile, EraseEverythingKeepsOnlyTheSettings) {
  setWorkedState();
  // Puts a real save in place, so there is something on disk for the erasing to replace.
  saveGame();
  // Two settings get values of their own, so the profile below shows that they are kept and not
  // merely reset to defaults.
  settings.master = 0.3;
  settings.name = "Gloomcap";
  unlockedAchievements = {{"first", true}};
  achievementToasts = {{"First Sip", "Brew your first drink."}};
  coffeeBits = 40;
  ownedWardrobeItems = {"cap"};
  outfit = {"cap", ""};
  storyFlags = {{"first", true}};
  recipeBook = {{"tea", {}}};
  brewCount = 3;
  backpack = {std::make_shared<Item>()};
  stats.nights = 2;
  pendingStoryPages = std::vector<std::string>{"p"};
  storyOverlay = StoryOverlay{{"p"}, 1, "play"};
  lastBrewName = "tea";
  lastBrewQuality = 50;
  hasSave = true;
  timeOfDay = {"night", 5, 2};

  eraseEverything();
  // The save becomes the fresh marker and is not just removed. The marker counts as no save, so
  // the load at the end is refused.
  EXPECT_EQ(readText(saveFile()), "return {fresh=true}");
  // The shop entry has no hat or eyes, because an empty outfit slot is left out of the text.
  EXPECT_EQ(readText(dir / "gloomcap_profile.dat"),
            R"(return {["ach"]={},["settings"]={["amb"]=0.7,["color"]=1,["dark"]=1,["fireflies"]=true,)"
            R"(["hints"]=true,["master"]=0.3,["minimap"]=true,["name"]="Gloomcap",["sfx"]=0.8,["weather"]=true},)"
            R"(["shop"]={["bits"]=0,["own"]={}}})");
  EXPECT_TRUE(worldItems.empty() && bushes.empty() && trees.empty() && backpack.empty());
  // The hero is gone altogether, not reset, so code that runs before the next game must allow for
  // having none.
  EXPECT_FALSE(player);
  EXPECT_TRUE(recipeBook.empty() && storyFlags.empty());
  EXPECT_EQ(brewCount, 0);
  EXPECT_FALSE(gameStarted);
  EXPECT_FALSE(hasSave);
  EXPECT_FALSE(pendingStoryPages);
  EXPECT_FALSE(storyOverlay);
  EXPECT_EQ(lastBrewName, "");
  EXPECT_EQ(lastBrewQuality, 0);
  EXPECT_EQ(stats.nights, 0);
  EXPECT_TRUE(unlockedAchievements.empty() && ownedWardrobeItems.empty());
  EXPECT_TRUE(achievementToasts.empty()) << "a waiting card of an erased achievement";
  EXPECT_EQ(coffeeBits, 0);
  EXPECT_EQ(outfit.hat, "");
  EXPECT_EQ(timeOfDay.phase, "night") << "the next new game sets the clock";
  EXPECT_FALSE(lastSaveFailed);
  EXPECT_FALSE(loadSavedGame());
}
