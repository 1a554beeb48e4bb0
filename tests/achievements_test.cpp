// The achievement table, its tests and progress texts over progress of every kind, damaged
// counters included, and the check that unlocks, announces and saves in table order.
#include "world/achievements.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "app/save/profile.h"
#include "app/save/save_folder.h"
#include "runtime/value/table_text.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "view/toasts.h"
#include "world/book.h"
#include "world/record_tables.h"
#include "world/state.h"

namespace {

// Finds a table row by its id. An unknown id records a test failure and then hands back the first
// row, so the caller still has a valid reference and the test runs on to report its other
// mismatches.
const Achievement& row(std::string_view id) {
  for (const Achievement& a : ACH) {
    if (a.id == id) return a;
  }
  ADD_FAILURE() << "no row " << id;
  return ACH[0];
}

// A row without a counter to show holds a null progress pointer. Turning that into "(none)" lets
// the case tables below compare one string for both kinds of row.
std::string progressOf(std::string_view id) {
  const Achievement& a = row(id);
  return a.progress ? a.progress() : "(none)";
}

// Counts the profile writes landing in the save folder: each is a rename onto the file.
// The temporary file's closes are watched too, only so that two renames in a row are not
// merged into one event.
class ProfileWrites {
 public:
  // The folder must exist by now, because the watch attaches to the directory itself. Renames made
  // before this point are not counted, so a test that prepares files should create the counter
  // afterwards.
  explicit ProfileWrites(const fs::path& folder) {
    // Non-blocking, so that read() fails at once when the queue is empty and ends the loop in
    // count(). A blocking descriptor would hang the test there.
    fd = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~ProfileWrites() { close(fd); }
  // Drains the event queue, so each call returns only the renames since the call before it. A
  // second call with no write in between gives 0.
  int count() {
    int n = 0;
    // The events are read in place through a cast, which needs the buffer aligned as inotify_event
    // is. One read can return several whole events.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + got;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        // Close events share the queue and are passed over here. The name is padded with null
        // bytes up to len, so it is compared as a C string and not by its length.
        if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "gloomcap_profile.dat") n++;
        // Events vary in size: a fixed header followed by len bytes of name. Stepping by the
        // header alone would land inside the name.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return n;
  }

 private:
  int fd;
};

// An unlock writes the profile: keep it in a test folder.
class Achievements : public SaveFolderTest {
 protected:
  // The base fixture is prepared first, so the search for the save folder runs with its
  // preparations in place.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
  }
  // ProfileWrites::count() spells out the same file name. If the name changes, both places must
  // follow, or the writes are counted as 0.
  fs::path profileFile() const { return dir / "gloomcap_profile.dat"; }
};

}  // namespace

// Rows are compared position by position, so moving a row fails even when its content is
// unchanged. Order matters because checkAchievements() unlocks and announces in it. Adding a row
// also changes the total of 16 expected in the title texts further down.
TEST(AchievementTable, SixteenRowsInOrder) {
  struct Row {
    const char *id, *name, *description;
    bool progress;
  };
  const Row rows[] = {
      {"first", "First Sip", "Brew your first drink.", false},
      {"trio", "Triple Threat", "Brew coffee, matcha and flower tea.", false},
      {"legend", "Legendary", "Brew a drink with 90+ quality.", false},
      {"secret", "Secret Sipper", "Discover the secret blossom latte.", false},
      {"master", "Master Brewer", "Get a 90+ in every drink in your recipe book.", false},
      {"hid1", "Bush Whisperer", "Find your first hidden ingredient.", false},
      {"hid7", "Treasure Hunter", "Find all 7 hidden ingredients.", true},
      {"fly", "Firefly Friend", "Find a hidden ingredient at night, guided by the fireflies.", false},
      {"sleep5", "Sleepyhead", "Sleep 5 nights in your tent.", true},
      {"owl", "Night Owl", "Stay awake all night until dawn.", false},
      {"lantern", "Light in the Dark", "Light your lantern.", false},
      {"sprint", "Marathon Gloomcap", "Sprint for 60 seconds in total.", true},
      {"explore", "Explorer", "Visit all 5 areas of the world.", true},
      {"weather", "Rain or Shine", "Experience rain, fog and wind.", true},
      {"pack", "Pack Rat", "Fill your backpack to the top (9 items).", false},
      {"proven", "Proven Wrong", "Show Uncle Vezuv the blue flower he swears is made up.", false},
  };
  // Has to stop the test on a mismatch: the loop runs to the size of ACH and would read past the
  // end of rows if the table were longer.
  ASSERT_EQ(ACH.size(), std::size(rows));
  for (size_t i = 0; i < ACH.size(); i++) {
    EXPECT_EQ(ACH[i].id, rows[i].id) << i;
    EXPECT_EQ(ACH[i].name, rows[i].name) << i;
    EXPECT_EQ(ACH[i].description, rows[i].description) << i;
    // The done test is required of every row, since the tests here call it without a null check.
    // The progress text is optional, and its presence is part of what is compared.
    EXPECT_NE(ACH[i].done, nullptr) << i;
    EXPECT_EQ(ACH[i].progress != nullptr, rows[i].progress) << i;
  }
}

// Sets no state of its own, so it holds only while the counters still have their starting values
// when it begins.
TEST(AchievementTable, NothingIsDoneOnAFreshStart) {
  for (const Achievement& a : ACH) EXPECT_FALSE(a.done()) << a.id;
  EXPECT_EQ(progressOf("hid7"), "0/7");
  EXPECT_EQ(progressOf("sleep5"), "0/5");
  EXPECT_EQ(progressOf("sprint"), "0/60 s");
  EXPECT_EQ(progressOf("explore"), "0/5");
  EXPECT_EQ(progressOf("weather"), "0/3");
}

TEST(AchievementTable, TestsAndProgressTextsFollowTheCounters) {
  struct Case {
    const char* what;
    void (*set)();
    const char* id;
    bool done;
    const char* progress;
  };
  // Cases sit on both sides of a threshold where there is one: 6 and 7 hidden finds, 4 and 5
  // nights, 89.9 and 90 quality. The texts differ in their capping: 7 nights read 5/5 and 75
  // seconds read 60/60, but 9 hidden finds read 9/7.
  const Case cases[] = {
      {"hidden 6", [] { stats.hidden = 6; }, "hid7", false, "6/7"},
      {"hidden 7", [] { stats.hidden = 7; }, "hid7", true, "7/7"},
      {"hidden 9 is not capped", [] { stats.hidden = 9; }, "hid7", true, "9/7"},
      {"nights 4", [] { stats.nights = 4; }, "sleep5", false, "4/5"},
      {"nights 5", [] { stats.nights = 5; }, "sleep5", true, "5/5"},
      {"nights 7 is capped", [] { stats.nights = 7; }, "sleep5", true, "5/5"},
      {"sprint 59.7 drops the fraction", [] { stats.sprint = 59.7; }, "sprint", false, "59/60 s"},
      {"sprint 75 is capped", [] { stats.sprint = 75; }, "sprint", true, "60/60 s"},
      {"4 areas", [] { stats.visited = {1, 2, 3, 4}; }, "explore", false, "4/5"},
      {"5 areas", [] { stats.visited = {1, 2, 3, 4, 5}; }, "explore", true, "5/5"},
      {"clear does not count", [] { stats.seen = {"clear", "rain", "fog"}; }, "weather", false, "2/3"},
      {"rain, fog and wind", [] { stats.seen = {"rain", "fog", "wind", "clear"}; }, "weather", true, "3/3"},
      {"hidden 1", [] { stats.hidden = 1; }, "hid1", true, "(none)"},
      {"a brew", [] { brewCount = 1; }, "first", true, "(none)"},
      {"two recipes", [] { recipeBook = {{"coffee", {}}, {"matcha", {}}}; }, "trio", false, "(none)"},
      {"three recipes of any quality", [] { recipeBook = {{"coffee", {}}, {"matcha", {}}, {"tea", {}}}; }, "trio",
       true, "(none)"},
      {"best 89.9", [] { recipeBook = {{"coffee", {89.9, {}}}, {"tea", {40, {}}}}; }, "legend", false, "(none)"},
      {"best 90 in any recipe", [] { recipeBook = {{"coffee", {20, {}}}, {"blossom", {90, {}}}}; }, "legend", true,
       "(none)"},
      {"a name that is no recipe", [] { recipeBook = {{"soup", {99, {}}}}; }, "legend", false, "(none)"},
      {"a blossom latte", [] { recipeBook = {{"blossom", {}}}; }, "secret", true, "(none)"},
      {"the master flag", [] { storyFlags = {{"master", true}}; }, "master", true, "(none)"},
      {"a false master flag", [] { storyFlags = {{"master", false}}; }, "master", false, "(none)"},
      {"proven wrong", [] { storyFlags = {{"provenwrong", true}}; }, "proven", true, "(none)"},
      {"a firefly find", [] { stats.flyfind = true; }, "fly", true, "(none)"},
      {"a night awake", [] { stats.owl = true; }, "owl", true, "(none)"},
      {"the lantern lit", [] { stats.lit = true; }, "lantern", true, "(none)"},
      {"a full backpack", [] { stats.packed = true; }, "pack", true, "(none)"},
  };
  for (const Case& c : cases) {
    // Everything a case may set goes back to empty before its setter runs, so no case can pass on
    // what an earlier one left behind. A new case that touches other state needs that state reset
    // here too.
    stats = ProgressStats{};
    brewCount = 0;
    recipeBook.clear();
    storyFlags.clear();
    c.set();
    EXPECT_EQ(row(c.id).done(), c.done) << c.what;
    EXPECT_EQ(progressOf(c.id), c.progress) << c.what;
  }
}

// Other entries are ignored, not rejected: wind, snow and an empty name together count 1.
TEST(AchievementTable, WeatherKindsSeenCountOnlyRainFogAndWind) {
  stats.seen = {"clear", "rain", "fog"};
  EXPECT_EQ(countWeatherKindsSeen(), 2);
  stats.seen = {"wind", "snow", ""};
  EXPECT_EQ(countWeatherKindsSeen(), 1);
  stats.seen = {"fog", "rain", "wind"};
  EXPECT_EQ(countWeatherKindsSeen(), 3);
}

// The save reader takes nan and inf for absent, but the counters are doubles the game adds
// to, so the tests and progress texts must take any number without converting it.
TEST(AchievementTable, DamagedCountersNeitherCrashNorConvert) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double INF = std::numeric_limits<double>::infinity();
  struct Case {
    double hidden, nights, sprint;
    bool hid7, sleep5, sprinted;
    const char *hiddenText, *nightsText, *sprintText;
  };
  // A nan fails every comparison, so it neither unlocks a row nor gets capped, and it is printed
  // as it is. Infinity passes the thresholds and is capped for nights and sprint, but not for
  // hidden finds. Sprint seconds are rounded down and not towards zero, so -0.5 reads -1. 1e300
  // would not fit an integer, which is why no conversion is allowed.
  const Case cases[] = {
      {NaN, NaN, NaN, false, false, false, "nan/7", "nan/5", "nan/60 s"},
      {INF, INF, INF, true, true, true, "inf/7", "5/5", "60/60 s"},
      {-INF, -INF, -INF, false, false, false, "-inf/7", "-inf/5", "-inf/60 s"},
      {1e300, -3.5, -0.5, true, false, false, "1e+300/7", "-3.5/5", "-1/60 s"},
      {2.5, 4.99, 9e15, false, false, true, "2.5/7", "4.99/5", "60/60 s"},
  };
  // No reset is needed between cases, because each one overwrites all three counters that are
  // read.
  for (const Case& c : cases) {
    stats.hidden = c.hidden;
    stats.nights = c.nights;
    stats.sprint = c.sprint;
    EXPECT_EQ(row("hid7").done(), c.hid7) << c.hiddenText;
    EXPECT_EQ(row("sleep5").done(), c.sleep5) << c.nightsText;
    EXPECT_EQ(row("sprint").done(), c.sprinted) << c.sprintText;
    EXPECT_EQ(progressOf("hid7"), c.hiddenText);
    EXPECT_EQ(progressOf("sleep5"), c.nightsText);
    EXPECT_EQ(progressOf("sprint"), c.sprintText);
  }
}

TEST_F(Achievements, OneCallUnlocksTwoInTableOrderWithAToastSoundAndSaveEach) {
  listenForSounds();
  brewCount = 1;
  // One coffee at 92 satisfies the 90+ row, while a single recipe leaves the three-drink row
  // locked. With the brew count above, exactly two rows are due, and they are not neighbours in
  // the table.
  recipeBook = {{"coffee", {92, {}}}};
  ProfileWrites writes(dir);
  checkAchievements();
  ASSERT_EQ(achievementToasts.size(), 2u);
  EXPECT_EQ(achievementToasts[0].name, "First Sip");
  EXPECT_EQ(achievementToasts[0].description, "Brew your first drink.");
  EXPECT_EQ(achievementToasts[0].timeLeft, 5);
  EXPECT_EQ(achievementToasts[1].name, "Legendary");
  EXPECT_EQ(achievementToasts[1].description, "Brew a drink with 90+ quality.");
  std::vector<PlayedSound> sounds = playedSounds();
  ASSERT_EQ(sounds.size(), 2u);
  for (const PlayedSound& s : sounds) {
    EXPECT_EQ(s.name, "ach");
    // The sound's own volume of 0.9 is scaled by the player's effects setting. The product is
    // narrowed to float, the type it is compared in.
    EXPECT_FLOAT_EQ(s.volume, float(0.9 * settings.sfx));
    EXPECT_FLOAT_EQ(s.pitch, 1);
  }
  // Two unlocks in one call make two writes, because the profile is saved after each unlock and
  // not once at the end. Reading the count also empties it for the check further down.
  EXPECT_EQ(writes.count(), 2);
  EXPECT_EQ(unlockedAchievements, (std::map<std::string, bool>{{"first", true}, {"legend", true}}));
  EXPECT_NE(readText(profileFile()).find(R"(["ach"]={["first"]=true,["legend"]=true})"), std::string::npos);

  // Unlocked ids are never tested again: a second call with the same progress is silent.
  checkAchievements();
  // Toasts and sounds accumulate, so a silent second call leaves both at 2. The write counter was
  // drained above, so for it silence reads 0.
  EXPECT_EQ(achievementToasts.size(), 2u);
  EXPECT_EQ(playedSounds().size(), 2u);
  EXPECT_EQ(writes.count(), 0);
}

// The brew count alone would unlock this row. The mark in unlockedAchievements comes first, so
// there is no toast and no profile write.
TEST_F(Achievements, AnUnlockedIdIsSkippedEvenInANewGame) {
  unlockedAchievements = {{"first", true}};
  brewCount = 1;
  ProfileWrites writes(dir);
  checkAchievements();
  EXPECT_TRUE(achievementToasts.empty());
  EXPECT_EQ(writes.count(), 0);
}

TEST_F(Achievements, UnknownIdsStayButAreNotCountedAndFalseIsLocked) {
  writeText(profileFile(), R"(return {["ach"]={["first"]=true,["legend"]=false,["old"]=true}})");
  loadProfile();
  // Only "first" counts: "legend" is stored as false, and "old" has no row in the table. The
  // title's total is the number of rows, so an unknown id changes neither number.
  EXPECT_EQ(countUnlockedAchievements(), 1);
  EXPECT_EQ(achievementsTitle(), "ACHIEVEMENTS  1 / 16");
  EXPECT_TRUE(isAchievementUnlocked("first"));
  EXPECT_FALSE(isAchievementUnlocked("legend"));
  // A false entry set in memory is locked as well, so merely finding the id in the map is not
  // enough to call it unlocked.
  unlockedAchievements["trio"] = false;
  EXPECT_FALSE(isAchievementUnlocked("trio"));
  EXPECT_EQ(countUnlockedAchievements(), 1);

  stats.lit = true;
  checkAchievements();
  ASSERT_EQ(achievementToasts.size(), 1u);
  EXPECT_EQ(achievementToasts[0].name, "Light in the Dark");
  EXPECT_EQ(achievementsTitle(), "ACHIEVEMENTS  2 / 16");
  // Saving keeps "old" although no row has that id, so the mark survives a load and a save. The
  // entries that are false, "legend" and "trio", are left out of the written table.
  EXPECT_NE(readText(profileFile()).find(R"(["ach"]={["first"]=true,["lantern"]=true,["old"]=true})"),
            std::string::npos);
}
