// Broken save and profile files: cut short, garbage, nested too deep, every entry of the
// wrong kind, and random damage. They load as defaults entry by entry and never crash.
#include <random>

#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "tests/save_test_folder.h"
#include "world/book.h"
#include "world/clothes.h"
#include "world/state.h"

namespace {

// The closing brace of the outer table is the last character, so each shorter piece of this text
// is an unfinished table. A trailing space or newline here would leave one cut that is still
// whole, and the cut-short test would fail on it. The lantern is lit and the phase is night, a
// pair that survives a load; by day the lantern would come back unlit.
const std::string SMALL_SAVE =
    R"(return {["bag"]={[1]={["kind"]="matcha",["q"]=71,["sel"]=2,["x"]=4410,["y"]=3650}},["blueTea"]=812.25,)"
    R"(["book"]={["coffee"]={[2]={["best"]=55,["n"]=1},["best"]=55}},["brews"]=3,["bushes"]={[1]={["bi"]=2,)"
    R"(["k"]=0.25,["s"]=1.2,["v"]=4,["x"]=3000,["y"]=2500}},["flags"]={["first"]=true},["items"]={[1]={["id"]=17,)"
    R"(["kind"]="tea",["q"]=71,["x"]=10,["y"]=20}},["lantern"]=true,["px"]=4400,["py"]=3600,["stats"]={["owl"]=true,)"
    R"(["visited"]={[1]=true}},["tod"]={["day"]=3,["phase"]="night",["t"]=125.5},["trees"]={[1]={["bi"]=1,)"
    R"(["c"]=0.5,["s"]=0.9,["v"]=2,["x"]=100,["y"]=200}},["ver"]=2})";

// The values differ from the defaults the tests expect (master 0.4 against 0.8, bits 3 against 0),
// so anything taken from a broken copy shows.
const std::string SMALL_PROFILE =
    R"(return {["ach"]={["first"]=true},["settings"]={["master"]=0.4,["name"]="Gloomcap"},)"
    R"(["shop"]={["bits"]=3,["hat"]="sunhat",["own"]={["sunhat"]=true}}})";

// A depth of 3 gives "return {{{}}}". The depth must not be negative, since the cast to size_t
// would turn it into a huge length.
std::string deeplyNested(int depth) { return "return " + std::string(size_t(depth), '{') + std::string(size_t(depth), '}'); }

class BadInput : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
  }
  // Loads the text as the save; a load must happen exactly when a save exists.
  bool loadSave(const std::string& text) {
    // The existence check and the load both work on the text written here. The result is returned
    // rather than required, because the random damage test accepts either answer as long as the
    // two agree.
    writeText(dir / "gloomcap_save.dat", text);
    bool exists = readSaveTable().kind == VALUE_TABLE;
    bool loaded = loadSavedGame();
    EXPECT_EQ(loaded, exists);
    return loaded;
  }
  void loadProfileText(const std::string& text) {
    writeText(dir / "gloomcap_profile.dat", text);
    loadProfile();
  }
};

}  // namespace

TEST_F(BadInput, CutShortSavesAreNoSave) {
  for (size_t length = 0; length < SMALL_SAVE.size(); length++) {
    // Nine is neither the default 0 nor the 3 in the save, so finding it again shows that the
    // refused load neither read nor reset the count.
    brewCount = 9;
    ASSERT_FALSE(loadSave(SMALL_SAVE.substr(0, length))) << length;
    ASSERT_EQ(brewCount, 9);
  }
  // The uncut text has to load, or the loop above would also pass with a sample that is refused
  // for some other reason.
  ASSERT_TRUE(loadSave(SMALL_SAVE));
  EXPECT_EQ(brewCount, 3);
  EXPECT_TRUE(lanternOn);
}

TEST_F(BadInput, CutShortProfilesChangeNothing) {
  for (size_t length = 0; length < SMALL_PROFILE.size(); length++) {
    loadProfileText(SMALL_PROFILE.substr(0, length));
    // Nothing resets the settings between rounds, so a value let through by one cut stops the test
    // at that length.
    ASSERT_EQ(settings.master, 0.8) << length;
    ASSERT_EQ(coffeeBits, 0) << length;
  }
  loadProfileText(SMALL_PROFILE);
  EXPECT_EQ(settings.master, 0.4);
  EXPECT_EQ(outfit.hat, "sunhat");
}

TEST_F(BadInput, GarbageAndDeepNesting) {
  std::string binary;
  // 131 is odd, so each run of 256 steps goes through all 256 byte values, the zero byte included.
  // The first bytes are 7, 138 and 13.
  for (int i = 0; i < 4096; i++) binary += char((i * 131 + 7) % 256);
  // The hex escape \xbf ends at the "r" of "return", which is no hex digit. The depth of 100000
  // would cost a reader that recurses without a limit its stack. The last text opens 200000 tables
  // more than it closes.
  const std::string texts[] = {binary, "return", "return nil", "return {items={}} return {}", "\xef\xbb\xbfreturn {items={}}",
                               deeplyNested(100000), deeplyNested(64),
                               "return {items={" + std::string(200000, '{') + "}}"};
  for (const std::string& text : texts) {
    EXPECT_FALSE(loadSave(text)) << text.substr(0, 40);
    loadProfileText(text);
    EXPECT_EQ(settings.master, 0.8);
  }
  // Nesting within the reader's limit is read, and the deep entry falls back on its own.
  std::string deepPlace = std::string(60, '{') + std::string(60, '}');
  // The sixty braces sit inside the item, the item list and the outer table, so the nesting
  // reaches 63. The single empty tree entry keeps the tree list from being empty, which would
  // bring in a generated forest.
  ASSERT_TRUE(loadSave("return {ver=2,items={{kind=\"tea\",x=" + deepPlace + ",q=5}},trees={{}}}"));
  ASSERT_EQ(worldItems.size(), 1u);
  EXPECT_EQ(worldItems[0]->kind, "tea");
  EXPECT_EQ(worldItems[0]->x, 0);
  EXPECT_EQ(worldItems[0]->q, 5);
}

TEST_F(BadInput, EveryEntryOfTheWrongKindFallsBackOnItsOwn) {
  // "items" has to stay a table here, because without one the text is no save at all and none of
  // the other fallbacks would be reached.
  ASSERT_TRUE(loadSave(R"(return {ver=2,items={},bag=1,bushes="x",trees=false,tod="night",blueTea="5",)"
                       R"(lantern=1,px="1",py={},book=3,flags=2,brews="4",stats=7})"));
  EXPECT_TRUE(worldItems.empty());
  EXPECT_TRUE(backpack.empty());
  EXPECT_TRUE(bushes.empty());
  EXPECT_FALSE(trees.empty()) << "no trees read, so the forest grows new ones";
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 1);
  EXPECT_EQ(blueTeaEnd, 0);
  EXPECT_FALSE(lanternOn);
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 3640);
  EXPECT_TRUE(recipeBook.empty());
  EXPECT_TRUE(storyFlags.empty());
  EXPECT_EQ(brewCount, 0);
  EXPECT_FALSE(stats.owl);
  EXPECT_TRUE(gameStarted);

  // A "ver" that is no number is an older save.
  ASSERT_TRUE(loadSave(R"(return {ver="2",items={{kind="tea"}},brews=6})"));
  // The one saved tea is gone and a generated world stands in its place, while the brews, being
  // progress, are carried over.
  EXPECT_EQ(worldItems.size(), 267u);
  EXPECT_EQ(brewCount, 6);

  loadProfileText(R"(return {settings={master="1",sfx=true,amb={},dark=false,weather="no",fireflies=0,)"
                  R"(minimap={},hints="",color="2",name=false},ach={first=false,[1]=true},shop={bits=true,)"
                  R"(own={[1]="cap",glasses=false},hat={},eyes=true}})");
  EXPECT_EQ(settings.master, 0.8);
  EXPECT_EQ(settings.sfx, 0.8);
  EXPECT_EQ(settings.amb, 0.7);
  EXPECT_EQ(settings.dark, 1);
  EXPECT_TRUE(settings.weather && settings.fireflies && settings.minimap && settings.hints);
  EXPECT_EQ(settings.color, 1);
  EXPECT_EQ(settings.name, "");
  EXPECT_TRUE(unlockedAchievements.empty());
  EXPECT_EQ(coffeeBits, 0);
  EXPECT_TRUE(ownedWardrobeItems.empty());
  EXPECT_EQ(outfit.hat, "");
  EXPECT_EQ(outfit.eyes, "");
}

TEST_F(BadInput, RandomDamageNeverBreaksTheLoaders) {
  // The fuzz target explores far more; this keeps a fixed sample in every test run.
  std::mt19937 random(7);
  int loads = 0;
  for (int round = 0; round < 400; round++) {
    std::string text = round % 2 == 0 ? SMALL_SAVE : SMALL_PROFILE;
    int edits = 1 + int(random() % 4);
    // The check for an empty text keeps the modulo below from dividing by zero.
    for (int e = 0; e < edits && !text.empty(); e++) {
      size_t at = random() % text.size();
      switch (random() % 4) {
        case 0: text[at] = char(random() % 256); break;
        // Erasing takes 1 to 8 characters, and std::string cuts the length off at the end of the
        // text; substr in the next case does the same.
        case 1: text.erase(at, 1 + random() % 8); break;
        case 2: text.insert(at, text.substr(random() % text.size(), random() % 24)); break;
        // The literal has 13 characters, so index 13 picks its terminating zero byte, and the
        // modulo of 14 puts that among the inserted characters too.
        default: text.insert(at, 1, "{}[]=,\"'\\0-e."[random() % 14]); break;
      }
    }
    // Each damaged text goes to both loaders, so the profile loader also meets damaged saves and
    // the save loader damaged profiles.
    loads += loadSave(text) ? 1 : 0;
    loadProfileText(text);
  }
  EXPECT_GT(loads, 0) << "some damaged saves still hold a world";
}
