// Damaged saves and profiles on the player's own road: the start-up check of the files,
// the first row of the title menu ("Continue", or "Play" when the file holds no save), 30
// frames of walking of which the first and the last are drawn, then the saves on exit.
// The damage starts from a real save and profile the game wrote: every truncation (none
// parses, so all take one road to a new world, walked once), nan, inf, -inf and 1e300 in
// place of each number, and each entry turned into every other kind. Each case must run
// through (the sanitizer build stops at any memory fault or undefined conversion) and
// leave a save that parses and holds no nan or inf. The cases share one process and
// window, so the corpus pays for one start-up; each starts from the values the program
// starts with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/actions.h"
#include "app/application.h"
#include "app/input.h"
#include "app/settings.h"
#include "app/save/damaged_files.h"
#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "app/update.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"
#include "runtime/value/table_text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "tests/finite_numbers.h"
#include "tests/save_test_folder.h"
#include "world/backpack.h"
#include "world/brewing.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/places.h"
#include "world/random.h"
#include "world/state.h"
#include "world/story.h"

namespace {

constexpr int WALK_FRAMES = 30;
constexpr Place HERO_AWAY{2600, 2300};
const double INF = std::numeric_limits<double>::infinity();
const double BAD_NUMBERS[] = {std::numeric_limits<double>::quiet_NaN(), INF, -INF, 1e300};

// The keys from a file's top table down to one entry.
using Path = std::vector<Value>;

bool sameKey(const Value& a, const Value& b) { return !ValueLess{}(a, b) && !ValueLess{}(b, a); }

// Every entry of the tree once per field: of a list only the first record is walked, as
// the others hold the same fields.
void collectPlaces(const Value& table, Path& path, std::vector<Path>& places) {
  int listLength = table.len();
  for (const auto& [key, entry] : table.table()) {
    if (key.kind == VALUE_NUMBER && key.number > 1 && key.number <= listLength) continue;
    path.push_back(key);
    places.push_back(path);
    if (entry.kind == VALUE_TABLE) collectPlaces(entry, path, places);
    path.pop_back();
  }
}

std::vector<Path> placesIn(const Value& table) {
  std::vector<Path> places;
  Path path;
  collectPlaces(table, path, places);
  return places;
}

const Value& entryAt(const Value& table, const Path& path) {
  const Value* entry = &table;
  for (const Value& key : path) {
    const ValueTable& entries = entry->table();
    entry = &entries.find(key)->second;
  }
  return *entry;
}

// A copy of the tree in which `change` rewrites the key and value of the entry at path.
// Tables off the path are shared with the original, which is never changed.
Value changedAt(const Value& table, const Path& path, size_t depth,
                const std::function<void(Value& key, Value& entry)>& change) {
  Value copy = Value::newTable();
  for (const auto& [key, entry] : table.table()) {
    Value k = key;
    Value v = entry;
    if (sameKey(key, path[depth])) {
      if (depth + 1 == path.size())
        change(k, v);
      else
        v = changedAt(entry, path, depth + 1, change);
    }
    copy.set(k, v);
  }
  return copy;
}

std::string fileText(const Value& table) { return "return " + valueToText(table); }

// The file with nan, inf, -inf and 1e300 in place of each number, and of each number key
// (a nan key cannot be written).
std::vector<std::string> withBadNumbers(const std::string& text) {
  Value table = parseSaveText(text);
  std::vector<std::string> texts;
  for (const Path& path : placesIn(table)) {
    bool numberKey = path.back().kind == VALUE_NUMBER;
    bool numberEntry = entryAt(table, path).kind == VALUE_NUMBER;
    for (double bad : BAD_NUMBERS) {
      if (numberEntry) {
        texts.push_back(fileText(changedAt(table, path, 0, [bad](Value&, Value& v) { v = numberValue(bad); })));
      }
      if (numberKey && !std::isnan(bad)) {
        texts.push_back(fileText(changedAt(table, path, 0, [bad](Value& k, Value&) { k = numberValue(bad); })));
      }
    }
  }
  return texts;
}

// The file with each entry turned into each kind it is not.
std::vector<std::string> withWrongKinds(const std::string& text) {
  Value table = parseSaveText(text);
  const Value others[] = {booleanValue(true), numberValue(7), textValue("7"), Value::newTable()};
  std::vector<std::string> texts;
  for (const Path& path : placesIn(table)) {
    ValueKind kind = entryAt(table, path).kind;
    for (const Value& other : others) {
      if (other.kind == kind) continue;
      texts.push_back(fileText(changedAt(table, path, 0, [&other](Value&, Value& v) { v = other; })));
    }
  }
  return texts;
}

class DamagedFiles : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    ASSERT_TRUE(openWindow("test", 400, 300, false, true)) << platformError();
    replayMode = true;
    seedRandom(17);
    initGame();
    ASSERT_NO_FATAL_FAILURE(playARealGame());
  }
  void TearDown() override {
    closeGame();
    SaveFolderTest::TearDown();
  }

  fs::path saveFile() const { return dir / "gloomcap_save.dat"; }
  fs::path profileFile() const { return dir / "gloomcap_profile.dat"; }

  static void leaveScreensForPlay() {
    for (int i = 0; i < 10 && gameState != "play"; i++) {
      if (gameState == "result") closeBrewResult();
      if (gameState == "story") closeStory();
    }
  }

  static void takeWorldItem(size_t index) {
    std::shared_ptr<Item> item = worldItems[index];
    worldItems.erase(worldItems.begin() + long(index));
    takeIntoBackpack(item);
  }

  // Keeps the n records nearest to the hero, so the saved world is small but on screen.
  template <class Record, class Position>
  static void keepNearest(std::vector<Record>& records, size_t n, Position position) {
    auto distance = [&](const Record& r) {
      auto [x, y] = position(r);
      return distanceBetween(x, y, player->x, player->y);
    };
    std::stable_sort(records.begin(), records.end(),
                     [&](const Record& a, const Record& b) { return distance(a) < distance(b); });
    records.resize(std::min(records.size(), n));
  }

  // A short game through the game's own rules, so that the save and profile it writes
  // hold every entry: a brew (book, flags, bits), picks in the bag, a night with the
  // lantern and blue tea, progress stats, item ids as a host's save has them, clothes
  // and an achievement. The world is then cut down to a few records near the hero, to
  // keep the corpus small.
  void playARealGame() {
    handleKeyPressed("return");  // "Play": no save yet
    leaveScreensForPlay();
    ASSERT_EQ(gameState, "play");
    for (int picked = 0; picked < 3; picked++) {
      auto coffee = std::find_if(worldItems.begin(), worldItems.end(),
                                 [](const auto& i) { return i->kind == "coffee" && !i->hidden; });
      ASSERT_NE(coffee, worldItems.end());
      takeWorldItem(size_t(coffee - worldItems.begin()));
    }
    brewPickedIngredients();
    ASSERT_EQ(gameState, "result");
    leaveScreensForPlay();
    takeWorldItem(0);
    takeWorldItem(0);
    timeOfDay = {"night", 125.5, 3};
    lanternOn = true;
    // Found before, so the night adds no blue flower while the corpus walks.
    storyFlags["bluefound"] = true;
    blueTeaEnd = worldClock() + 300;
    stats.visited = {1, 2};
    stats.seen = {"rain"};
    stats.sprint = 12.5;
    // Beside a flower away from the campfire and the tent, whose big night lights cost
    // the software renderer more than all the rest of a frame. The flower's label, with
    // its name, is drawn on the first frame.
    player->x = HERO_AWAY.x;
    player->y = HERO_AWAY.y;
    keepNearest(worldItems, worldItems.size(), [](const std::shared_ptr<Item>& i) { return std::pair(i->x, i->y); });
    auto flower = std::find_if(worldItems.begin(), worldItems.end(),
                               [](const auto& i) { return i->kind == "tea" && !i->hidden; });
    ASSERT_NE(flower, worldItems.end());
    heroStart = {(*flower)->x - 20, (*flower)->y - 10};
    player->x = heroStart.x;
    player->y = heroStart.y;
    auto hidden = std::find_if(worldItems.begin(), worldItems.end(), [](const auto& i) { return i->hidden; });
    ASSERT_NE(hidden, worldItems.end());
    std::shared_ptr<Item> hiddenItem = *hidden;
    keepNearest(worldItems, 3, [](const std::shared_ptr<Item>& i) { return std::pair(i->x, i->y); });
    if (std::find(worldItems.begin(), worldItems.end(), hiddenItem) == worldItems.end())
      worldItems.push_back(hiddenItem);
    for (size_t i = 0; i < worldItems.size(); i++) {
      worldItems[i]->id = double(i + 1);
      worldItems[i]->hasId = true;
    }
    keepNearest(bushes, 3, [](const Bush& b) { return std::pair(b.x, b.y); });
    keepNearest(trees, 3, [](const Tree& t) { return std::pair(t.x, t.y); });
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.y < b.y; });
    // The shop and the achievements are not open yet; what they will save is put in place.
    ownedWardrobeItems = {"sunhat", "glasses"};
    outfit = {"sunhat", "glasses"};
    unlockedAchievements["first"] = true;
    saveGame();
    saveProfile();
    realSave = readText(saveFile());
    realProfile = readText(profileFile());
    ASSERT_EQ(parseSaveText(realSave).getFieldC("book").table().size(), 1u);
    ASSERT_GT(coffeeBits, 0);
  }

  // One run from the start-up check to the saves on exit, with the state the program
  // starts with; false when the run could not walk in the forest.
  bool runThrough(const std::string& save, const std::string& profile) {
    writeText(saveFile(), save);
    writeText(profileFile(), profile);
    settings = Settings{};
    unlockedAchievements.clear();
    coffeeBits = 0;
    ownedWardrobeItems.clear();
    outfit = Outfit{};
    player.reset();
    gameStarted = false;
    gameState = "menu";
    menuIndex = 1;
    // The file reads of start-up, in its order.
    keepDamagedFiles();
    noticeAtStart = titleNotice;
    loadProfile();
    ensureSaveFile();
    hasSave = readSaveTable().kind == VALUE_TABLE;
    offeredContinue = hasSave;
    handleKeyPressed("return");
    leaveScreensForPlay();
    if (gameState != "play") return false;
    heldReplayKeys = {"d", "s", "lshift"};
    for (int frame = 1; frame <= WALK_FRAMES; frame++) {
      updateFrame(1.0 / 60);
      // The software renderer takes most of a frame's time, so only the first frame after
      // loading and the one after the walk are drawn.
      if (frame != 1 && frame != WALK_FRAMES) continue;
      lg::resetTransform();
      renderFrame();
      lg::endFrame();
    }
    heldReplayKeys.clear();
    saveOnExit();
    return true;
  }

  // Runs every text as the save (or the profile) beside the real other file.
  void runCorpus(const std::vector<std::string>& texts, bool asProfile) {
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
      ASSERT_TRUE(asProfile ? runThrough(realSave, text) : runThrough(text, realProfile)) << text;
      Value written = parseSaveText(readText(saveFile()));
      ASSERT_EQ(written.getFieldC("items").kind, VALUE_TABLE) << text;
      ASSERT_TRUE(allNumbersFinite(written)) << text << "\nwrote " << readText(saveFile());
    }
  }

  std::string realSave;
  std::string realProfile;
  Place heroStart;
  bool offeredContinue = false;
  std::vector<std::string> noticeAtStart;
};

}  // namespace

TEST_F(DamagedFiles, TheRealFilesLoadAsWritten) {
  ASSERT_TRUE(runThrough(realSave, realProfile));
  EXPECT_TRUE(offeredContinue);
  EXPECT_EQ(worldItems.size(), 4u);
  EXPECT_EQ(bushes.size(), 3u);
  EXPECT_EQ(timeOfDay.day, 3);
  EXPECT_TRUE(lanternOn);
  EXPECT_GT(player->x, heroStart.x) << "walked right";
  EXPECT_GT(player->y, heroStart.y) << "walked down";
}

TEST_F(DamagedFiles, EveryTruncationIsNoSaveAndChangesNoSetting) {
  // A cut-short file never parses, so every truncation takes the same road after the
  // check: no "Continue", and "Play" starts a new world; that road is walked once below.
  for (size_t length = 0; length < realSave.size(); length++) {
    writeText(saveFile(), realSave.substr(0, length));
    ASSERT_EQ(readSaveTable().kind, VALUE_NIL) << length;
    ASSERT_FALSE(loadSavedGame()) << length;
  }
  for (size_t length = 0; length < realProfile.size(); length++) {
    writeText(profileFile(), realProfile.substr(0, length));
    settings = Settings{};
    coffeeBits = 0;
    loadProfile();
    ASSERT_EQ(settings.master, Settings{}.master) << length;
    ASSERT_EQ(coffeeBits, 0) << length;
  }
  ASSERT_TRUE(runThrough(realSave.substr(0, realSave.size() / 2), realProfile.substr(0, realProfile.size() / 2)));
  EXPECT_FALSE(offeredContinue);
  EXPECT_EQ(parseSaveText(readText(saveFile())).getFieldC("items").len(), 267) << "a new world was saved";
}

// Half a real save still holds the book, the flags and the stats, and junk in a profile
// once held coffee bits and clothes: both are found whole beside the files written over
// them, the new game's save and the changed settings.
TEST_F(DamagedFiles, TheDamagedFilesAreKeptWholeBesideTheNewOnes) {
  std::string halfSave = realSave.substr(0, realSave.size() / 2);
  std::string junk = "\x01junk " + realProfile.substr(7, 40);
  ASSERT_TRUE(runThrough(halfSave, junk));
  ASSERT_EQ(noticeAtStart.size(), 2u) << "the title says it once for each file";
  EXPECT_NE(noticeAtStart[0].find("gloomcap_save.dat.damaged"), std::string::npos);
  EXPECT_NE(noticeAtStart[1].find("gloomcap_profile.dat.damaged"), std::string::npos);
  EXPECT_TRUE(titleNotice.empty()) << "gone with the first row chosen";
  EXPECT_FALSE(offeredContinue) << "a damaged save is no save";
  EXPECT_EQ(parseSaveText(readText(saveFile())).getFieldC("items").len(), 267) << "a new world was saved";
  EXPECT_EQ(readText(dir / "gloomcap_save.dat.damaged"), halfSave);

  gameState = "settings";
  adjustSetting(1, -1);
  activateMenuAction("back");
  EXPECT_NE(readText(profileFile()).find(R"(["master"]=0.7)"), std::string::npos);
  EXPECT_EQ(readText(dir / "gloomcap_profile.dat.damaged"), junk);
}

TEST_F(DamagedFiles, BadNumbersInTheSave) { runCorpus(withBadNumbers(realSave), false); }

TEST_F(DamagedFiles, WrongKindsInTheSave) { runCorpus(withWrongKinds(realSave), false); }

TEST_F(DamagedFiles, BadNumbersAndWrongKindsInTheProfile) {
  std::vector<std::string> texts = withBadNumbers(realProfile);
  std::vector<std::string> kinds = withWrongKinds(realProfile);
  texts.insert(texts.end(), kinds.begin(), kinds.end());
  runCorpus(texts, true);
}
