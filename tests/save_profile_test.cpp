// The profile file: the worked profile, the checks on reading, the delayed save and the
// fall-back to the per-user folder.
#include "app/save/profile.h"

#include "app/save/save_folder.h"
#include "app/update.h"
#include "tests/save_test_folder.h"
#include "world/clothes.h"
#include "world/state.h"

namespace {

// What saveProfile must write for the values set in the first test. Keys are sorted at each level
// (ach, settings, shop), and there are no blanks or line breaks. Apart from the name, the settings
// are start values, so changing a default changes this text too.
const std::string WORKED_PROFILE =
    R"(return {["ach"]={["first"]=true},["settings"]={["amb"]=0.7,["color"]=1,["dark"]=1,["fireflies"]=true,)"
    R"(["hints"]=true,["master"]=0.8,["minimap"]=true,["name"]="Gloomcap",["sfx"]=0.8,["weather"]=true},)"
    R"(["shop"]={["bits"]=3,["hat"]="sunhat",["own"]={["sunhat"]=true}}})";

// SetUp prepares folders, not game variables: a test sets the globals it depends on or expects
// them at their start values.
class Profile : public SaveFolderTest {
 protected:
  // The base class points APPIMAGE at the fresh folder, so it has to run before the search for the
  // portable folder.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
  }
  fs::path profileFile() const { return dir / "gloomcap_profile.dat"; }
  // Replaces the whole portable file, then reads it. The globals are not reset in between, so an
  // entry that loadProfile does not take shows up as the value from before the call.
  void load(const std::string& text) {
    writeText(profileFile(), text);
    loadProfile();
  }
};

}  // namespace

TEST_F(Profile, WorkedProfileIsWrittenByteForByteAndReadsBack) {
  settings.name = "Gloomcap";
  // An achievement that is false is not written: "trio" has no key in the worked text, just as the
  // empty eyes slot below has none.
  unlockedAchievements = {{"first", true}, {"trio", false}};
  coffeeBits = 3;
  ownedWardrobeItems = {"sunhat"};
  outfit = {"sunhat", ""};
  profileDirty = true;
  saveProfile();
  EXPECT_FALSE(profileDirty);
  EXPECT_EQ(readText(profileFile()), WORKED_PROFILE);

  // Everything is wiped first, so the values checked below can only have come from the file.
  settings = Settings{};
  unlockedAchievements.clear();
  coffeeBits = 0;
  ownedWardrobeItems.clear();
  outfit = {};
  loadProfile();
  EXPECT_EQ(settings.name, "Gloomcap");
  EXPECT_EQ(unlockedAchievements, (std::map<std::string, bool>{{"first", true}}));
  EXPECT_EQ(coffeeBits, 3);
  EXPECT_EQ(ownedWardrobeItems, (std::set<std::string>{"sunhat"}));
  EXPECT_EQ(outfit.hat, "sunhat");
  EXPECT_EQ(outfit.eyes, "");
  // Reading must not mark the profile as changed, or each load would lead to another save.
  EXPECT_FALSE(profileDirty);
}

TEST_F(Profile, SettingsOfTheirKindAreTaken) {
  // Each entry is judged alone. The strings "0.1" for sfx and the number 7 for name are of the
  // wrong kind and are not converted, while 2.5 for color is kept without rounding.
  load(R"(return {settings={master=0.35,dark=0.3,sfx="0.1",weather=1,minimap=false,color=2.5,name=7,hints=false}})");
  EXPECT_EQ(settings.master, 0.35);
  EXPECT_EQ(settings.dark, 0.3);
  EXPECT_EQ(settings.sfx, 0.8);
  EXPECT_TRUE(settings.weather);
  EXPECT_FALSE(settings.minimap);
  EXPECT_FALSE(settings.hints);
  EXPECT_EQ(settings.color, 2.5);
  EXPECT_EQ(settings.name, "");
  EXPECT_EQ(settings.amb, 0.7);
}

TEST_F(Profile, NonFiniteSliderValuesCountAsAbsent) {
  // Differs from the start value 0.7, so the check below shows that an absent entry keeps the
  // current value and does not go back to the default.
  settings.amb = 0.4;
  // 1e999 is too large for a double and becomes infinity. The entry weather=false is the witness
  // that the text as a whole was read and just the four numbers were passed over.
  load(R"(return {settings={master=nan,sfx=1e999,amb=-inf,dark=-1e999,weather=false}})");
  EXPECT_FALSE(settings.weather) << "the file was read";
  EXPECT_EQ(settings.master, 0.8);
  EXPECT_EQ(settings.sfx, 0.8);
  EXPECT_EQ(settings.amb, 0.4);
  EXPECT_EQ(settings.dark, 1);
}

TEST_F(Profile, VolumesAndDarknessKeepToTheirSliders) {
  // What a slider can set reads as written; beyond it, the nearest end of the slider.
  struct Case {
    const char* number;
    double volume, darkness;
  };
  // Volumes run from 0 to 1 and darkness from 0.3 to 1, so 0.05 stays as a volume but becomes 0.3
  // as darkness. 1e308 is finite, so it is pulled to the end of the range and not treated as
  // absent.
  const Case cases[] = {
      {"0", 0, 0.3},   {"0.05", 0.05, 0.3}, {"0.3", 0.3, 0.3}, {"0.85", 0.85, 0.85}, {"1", 1, 1},
      {"5", 1, 1},     {"-1", 0, 0.3},      {"1e308", 1, 1},   {"-1e300", 0, 0.3},
  };
  for (const Case& c : cases) {
    std::string n = c.number;
    load("return {settings={master=" + n + ",sfx=" + n + ",amb=" + n + ",dark=" + n + "}}");
    EXPECT_EQ(settings.master, c.volume) << n;
    EXPECT_EQ(settings.sfx, c.volume) << n;
    EXPECT_EQ(settings.amb, c.volume) << n;
    EXPECT_EQ(settings.dark, c.darkness) << n;
  }
}

TEST_F(Profile, ACapColourThatIsNanOrInfCountsAsAbsent) {
  for (const char* bad : {"nan", "inf", "-inf"}) {
    // Set again in each round, so a value taken in one round cannot hide in the next.
    settings.color = 3;
    load(std::string("return {settings={color=") + bad + "}}");
    EXPECT_EQ(settings.color, 3) << bad;
  }
  load("return {settings={color=1e300}}");
  // Colour has no upper limit on reading, unlike the sliders.
  EXPECT_EQ(settings.color, 1e300);
}

TEST_F(Profile, SettingsAloneLeaveAchievementsAndShop) {
  unlockedAchievements = {{"first", true}};
  coffeeBits = 5;
  ownedWardrobeItems = {"cap"};
  outfit = {"cap", ""};
  // Sections that are not tables count as missing: ach=3 and shop="none" replace nothing. An empty
  // shop table is different, since it sets the bits to 0.
  load(R"(return {settings={master=0.5},ach=3,shop="none"})");
  EXPECT_EQ(settings.master, 0.5);
  EXPECT_EQ(unlockedAchievements.size(), 1u);
  EXPECT_EQ(coffeeBits, 5);
  EXPECT_EQ(outfit.hat, "cap");
}

TEST_F(Profile, CoffeeBitsAreWholeAndNeverNegative) {
  struct Case {
    const char* bits;
    double expected;
  };
  // Fractions are cut off, so 12.7 gives 12 and 0.5 gives 0. Negative numbers, strings and tables
  // give 0.
  const Case cases[] = {{"12.7", 12}, {"-3", 0}, {"\"12\"", 0}, {"0.5", 0}, {"{}", 0}, {"40", 40},
                        // endless bits would buy everything and be saved back; a finite
                        // number, however large, is taken
                        {"inf", 0}, {"-inf", 0}, {"nan", 0}, {"1e300", 1e300}};
  for (const Case& c : cases) {
    // No row expects 99, so a 0 below comes from reading and is not left over.
    coffeeBits = 99;
    load(std::string("return {shop={bits=") + c.bits + "}}");
    EXPECT_EQ(coffeeBits, c.expected) << c.bits;
  }
  coffeeBits = 99;
  load("return {shop={}}");
  EXPECT_EQ(coffeeBits, 0) << "a missing entry gives 0 too";
}

TEST_F(Profile, ClothesAreCheckedAgainstTheShopAndWhatIsOwned) {
  struct Case {
    const char* shop;
    std::set<std::string> owned;
    const char* hat;
    const char* eyes;
  };
  // An item must be known to the shop, owned, and worn in its own slot. "crown" is dropped even
  // from the owned set, "sunhat" cannot be worn unowned, and it does not fit the eyes. In the row
  // with glasses3d=1 the 1 counts as owned, cap=false does not, and the number key is skipped.
  const Case cases[] = {
      {R"({own={cap=true,glasses=true},hat="cap",eyes="glasses"})", {"cap", "glasses"}, "cap", "glasses"},
      {R"({own={crown=true,cap=true},hat="crown"})", {"cap"}, "", ""},
      {R"({own={cap=true},hat="sunhat"})", {"cap"}, "", ""},
      {R"({own={cap=true,sunhat=true},eyes="sunhat",hat=5})", {"cap", "sunhat"}, "", ""},
      {R"({own={cap=false,glasses3d=1,[3]=true},eyes="glasses3d",hat="cap"})", {"glasses3d"}, "", "glasses3d"},
      {R"({own="cap",hat="cap"})", {}, "", ""},
  };
  for (const Case& c : cases) {
    // Starting with something owned and worn shows that a shop table replaces both; nothing is
    // merged with what was there.
    ownedWardrobeItems = {"glasses"};
    outfit = {"sunhat", "glasses"};
    load(std::string("return {shop=") + c.shop + "}");
    EXPECT_EQ(ownedWardrobeItems, c.owned) << c.shop;
    EXPECT_EQ(outfit.hat, c.hat) << c.shop;
    EXPECT_EQ(outfit.eyes, c.eyes) << c.shop;
  }
}

TEST_F(Profile, UnknownAchievementsStayAndAreWrittenBack) {
  unlockedAchievements = {{"old", true}};
  // Only false counts as unset, so first=0 is an unlocked achievement. "old" disappears because
  // the table read replaces the map, and the key 5 is skipped because it is not a string.
  load(R"(return {ach={mystery=true,first=0,off=false,[5]=true}})");
  EXPECT_EQ(unlockedAchievements, (std::map<std::string, bool>{{"first", true}, {"mystery", true}}));
  saveProfile();
  EXPECT_NE(readText(profileFile()).find(R"(["ach"]={["first"]=true,["mystery"]=true})"), std::string::npos);
}

TEST_F(Profile, MissingEmptyOrBrokenFilesKeepTheStartValues) {
  // The unclosed table holds a valid master=0.1, which must not be applied: a text that fails to
  // parse changes nothing.
  for (const char* text : {"", "return", "return {settings={master=0.1}", "return 5", "garbage"}) {
    settings = Settings{};
    load(text);
    EXPECT_EQ(settings.master, 0.8) << text;
  }
  fs::remove(profileFile());
  loadProfile();
  EXPECT_EQ(settings.master, 0.8);
}

TEST_F(Profile, FailedPortableWriteLandsInTheUserFolderWhoseNewerCopyIsReadFromThenOn) {
  writeText(profileFile(), R"(return {settings={name="portable"}})");
  // A folder with the name of the temporary file stops the portable write before the real file is
  // touched, so the old portable copy is still whole afterwards.
  fs::create_directories(dir / "gloomcap_profile.dat.tmp");
  settings.name = "changed";
  saveProfile();
  EXPECT_EQ(readText(profileFile()), R"(return {settings={name="portable"}})");
  EXPECT_NE(readText(userDir() / "gloomcap_profile.dat").find(R"(["name"]="changed")"), std::string::npos);
  ASSERT_TRUE(portableSaveFolder) << "only a failed save-file write gives up the portable folder";
  // The next start, with the portable folder mended: the older portable copy never wins.
  fs::remove(dir / "gloomcap_profile.dat.tmp");
  findPortableSaveFolder();
  ASSERT_TRUE(portableSaveFolder);
  settings = Settings{};
  loadProfile();
  EXPECT_EQ(settings.name, "changed");
  // Once the per-user copy has been read, saves go on to it even though the portable folder works
  // again.
  settings.name = "later";
  saveProfile();
  EXPECT_NE(readText(userDir() / "gloomcap_profile.dat").find(R"(["name"]="later")"), std::string::npos);
  EXPECT_EQ(readText(profileFile()), R"(return {settings={name="portable"}})");
}

TEST_F(Profile, DirtyProfileIsSavedOnceItHasWaitedASecond) {
  profileDirty = true;
  settings.master = 0.25;
  // 0.6 seconds is short of the one second wait; the second step brings it to 1.2, and the save
  // clears both flag and timer.
  updateFrame(0.6);
  EXPECT_FALSE(fs::exists(profileFile()));
  updateFrame(0.6);
  EXPECT_FALSE(profileDirty);
  EXPECT_EQ(profileSaveTimer, 0);
  EXPECT_NE(readText(profileFile()).find(R"(["master"]=0.25)"), std::string::npos);

  // A clean profile lets the timer rest where it was.
  updateFrame(5);
  EXPECT_EQ(profileSaveTimer, 0);
  profileDirty = true;
  updateFrame(0.5);
  profileDirty = false;
  // Time passes without counting, because the profile is clean: the timer stays at 0.5 and does
  // not reach 1.
  updateFrame(0.5);
  EXPECT_EQ(profileSaveTimer, 0.5);
}
