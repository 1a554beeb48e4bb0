// The settings screen's rules: key steps, dragging, the colour row, the name field and the
// slider and toggle rows' settings.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/name_edit.h"
#include "app/save/save_folder.h"
#include "coop/chat.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "world/state.h"

namespace {

// Row numbers count from 1, so the tests below look up a row's key at SETTINGS_ROWS[row - 1].
constexpr int MASTER = 1;
constexpr int SFX = 2;
constexpr int DARK = 4;
constexpr int WEATHER = 5;
constexpr int COLOUR = 9;
constexpr int NAME = 10;
constexpr int BACK = 13;

}  // namespace

// Comparing addresses proves that each lookup returns the live setting and not a copy, which the
// later tests rely on when they write through the reference. Unknown keys don't fail: "volume"
// lands on dark and "sound" on hints.
TEST(SettingRows, KeysNameTheirSettingsAndOthersFallBack) {
  EXPECT_EQ(&settingRef("master"), &settings.master);
  EXPECT_EQ(&settingRef("sfx"), &settings.sfx);
  EXPECT_EQ(&settingRef("amb"), &settings.amb);
  EXPECT_EQ(&settingRef("dark"), &settings.dark);
  EXPECT_EQ(&settingRef("volume"), &settings.dark);
  EXPECT_EQ(&toggleRef("weather"), &settings.weather);
  EXPECT_EQ(&toggleRef("fireflies"), &settings.fireflies);
  EXPECT_EQ(&toggleRef("minimap"), &settings.minimap);
  EXPECT_EQ(&toggleRef("hints"), &settings.hints);
  EXPECT_EQ(&toggleRef("sound"), &settings.hints);
}

TEST(SettingSteps, SlidersStepByTenthsWithinTheirRange) {
  struct Case {
    int row;
    double from;
    int step;
    double to;
  };
  // A step adds or takes 0.1, rounds to a whole tenth and clamps: 0.25 up gives 0.35 and ends at
  // 0.4, while 0.95 up gives 1.05 and ends at 1. The lower limit is 0 for the volumes but 0.3 for
  // DARK.
  const Case cases[] = {
      {MASTER, 0.8, -1, 0.7}, {MASTER, 0.95, 1, 1.0}, {MASTER, 1, 1, 1},     {SFX, 0.05, -1, 0},
      {SFX, 0.25, 1, 0.4},    {DARK, 0.3, -1, 0.3},   {DARK, 0.4, -1, 0.3}, {DARK, 1, -1, 0.9},
      // A profile's value out of range comes back in with one step.
      {MASTER, 5, -1, 1},     {SFX, -3, 1, 0},        {DARK, 0, -1, 0.3},
  };
  for (const Case& c : cases) {
    double& value = settingRef(SETTINGS_ROWS[size_t(c.row - 1)].key);
    value = c.from;
    // Cleared for each case, so the check below shows that this very step marked the profile, even
    // where the value stays put, as with DARK at 0.3.
    profileDirty = false;
    adjustSetting(c.row, c.step);
    EXPECT_DOUBLE_EQ(value, c.to) << c.row << " from " << c.from << " by " << c.step;
    EXPECT_TRUE(profileDirty);
  }
}

TEST(SettingSteps, NightDarknessNeverGoesBelowItsMinimum) {
  settings.dark = 1;
  // Seven steps take 1 down to 0.3; the eighth would give 0.2 and has to stop at the limit.
  for (int i = 0; i < 8; i++) adjustSetting(DARK, -1);
  EXPECT_DOUBLE_EQ(settings.dark, 0.3);
}

// Seven calls leave just three clicks: slider 0.6, toggle 0.7 and colour 0.7. The name row, BACK
// and the numbers on either side of the rows, 0 and 14, must stay silent.
TEST(SettingSteps, EachKindClicksAtItsOwnVolume) {
  listenForSounds();
  settings.sfx = 1;
  adjustSetting(MASTER, 1);
  adjustSetting(WEATHER, -1);
  adjustSetting(COLOUR, 1);
  adjustSetting(NAME, 1);
  adjustSetting(BACK, 1);
  adjustSetting(0, 1);
  adjustSetting(14, 1);
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 3u);
  const float volumes[] = {0.6f, 0.7f, 0.7f};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(played[i].name, "click");
    EXPECT_FLOAT_EQ(played[i].volume, volumes[i]) << i;
  }
}

// A toggle ignores the sign of the step, so left and right both invert it.
TEST(SettingSteps, BothDirectionsFlipAToggle) {
  settings.weather = true;
  adjustSetting(WEATHER, -1);
  EXPECT_FALSE(settings.weather);
  adjustSetting(WEATHER, 1);
  EXPECT_TRUE(settings.weather);
  for (int row = 6; row <= 8; row++) {
    bool& on = toggleRef(SETTINGS_ROWS[size_t(row - 1)].key);
    on = true;
    adjustSetting(row, 1);
    EXPECT_FALSE(on) << row;
  }
}

// Colours run from 1 to 5 and wrap at both ends: one step back from 1 gives 5, and one step on
// from 5 gives 1.
TEST(SettingSteps, TheColourRowCyclesTheCapColour) {
  settings.color = 1;
  adjustSetting(COLOUR, -1);
  EXPECT_EQ(settings.color, 5);
  adjustSetting(COLOUR, 1);
  EXPECT_EQ(settings.color, 1);
  EXPECT_TRUE(profileDirty);
}

// Stepping sideways on the name row must not open the field either; that is left to beginNameEdit.
TEST(SettingSteps, NameAndButtonRowsChangeNothing) {
  Settings before = settings;
  adjustSetting(NAME, 1);
  for (int row = 11; row <= BACK; row++) adjustSetting(row, -1);
  EXPECT_FALSE(profileDirty);
  EXPECT_EQ(settings.master, before.master);
  EXPECT_FALSE(editingName);
}

TEST(SliderDrag, TheTrackRunsFrom420To670InTwentieths) {
  struct Case {
    int row;
    double x;
    double value;
  };
  // The position on the track is (x - 420) / 250, clamped to 0..1 and rounded to 0.05: x = 433
  // gives 0.052, hence 0.05. DARK spreads the same track over 0.3..1, so the middle, 545, gives
  // 0.3 + 0.5 * 0.7 = 0.65.
  const Case cases[] = {{MASTER, 545, 0.5}, {MASTER, 100, 0}, {MASTER, 419, 0}, {MASTER, 700, 1}, {MASTER, 671, 1},
                        {MASTER, 433, 0.05}, {DARK, 100, 0.3}, {DARK, 420, 0.3}, {DARK, 545, 0.65}, {DARK, 999, 1}};
  for (const Case& c : cases) {
    profileDirty = false;
    dragSlider(c.row, c.x);
    EXPECT_DOUBLE_EQ(settingRef(SETTINGS_ROWS[size_t(c.row - 1)].key), c.value) << c.row << " at " << c.x;
    EXPECT_TRUE(profileDirty);
  }
}

// Unlike a key step, which clicks, a drag makes no sound.
TEST(SliderDrag, DraggingIsSilent) {
  listenForSounds();
  dragSlider(MASTER, 600);
  EXPECT_TRUE(playedSounds().empty());
}

namespace {

// Committing a name writes the profile, into this test's own folder.
class NameEdit : public SaveFolderTest {
 protected:
  // The base set-up goes first, so that the folder search after it settles on the test folder.
  // USER supplies the login name used as a fallback, and a play clock of 12 makes the opening time
  // recognisable.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    setenv("USER", "forest_walker", 1);
    playerName = "Moss";
    playClock = 12;
  }
  // Opens the field and then replaces the whole buffer, bypassing text input, so a test can place
  // tabs and line ends in it.
  void type(const std::string& text) {
    beginNameEdit();
    nameEditBuffer = text;
  }
};

}  // namespace

TEST_F(NameEdit, OpeningTheFieldStartsFromTheNameInUse) {
  listenForSounds();
  settings.sfx = 1;
  beginNameEdit();
  EXPECT_TRUE(editingName);
  EXPECT_EQ(nameEditBuffer, "Moss");
  EXPECT_EQ(nameEditOpenedAt, 12);
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "click");
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
}

// Spaces, tabs and line ends go from both ends only. The commit writes the file itself, which is
// why the profile is no longer dirty afterwards. The keypad's enter key commits in the same way.
TEST_F(NameEdit, ReturnCommitsTheTrimmedNameAndSavesIt) {
  type(" \tAda_99 \r\n");
  nameEditKey("return");
  EXPECT_FALSE(editingName);
  EXPECT_EQ(settings.name, "Ada_99");
  EXPECT_EQ(playerName, "Ada_99");
  EXPECT_FALSE(profileDirty);
  EXPECT_NE(readText(dir / "gloomcap_profile.dat").find(R"(["name"]="Ada_99")"), std::string::npos);
  type("Bo");
  nameEditKey("kpenter");
  EXPECT_EQ(settings.name, "Bo");
}

TEST_F(NameEdit, ANameOfOnlySpacesClearsTheSettingAndTheLoginNameShows) {
  settings.name = "Moss";
  type("     ");
  nameEditKey("return");
  EXPECT_EQ(settings.name, "");
  // The fallback is read from USER, set in SetUp, and replaces the Moss that was in use.
  EXPECT_EQ(playerName, "forest_walker");
  EXPECT_NE(readText(dir / "gloomcap_profile.dat").find(R"(["name"]="")"), std::string::npos);
}

TEST_F(NameEdit, EscapeDropsTheTypedText) {
  settings.name = "Moss";
  type("Other");
  nameEditKey("escape");
  EXPECT_FALSE(editingName);
  EXPECT_EQ(settings.name, "Moss");
  EXPECT_EQ(playerName, "Moss");
  // Dropping the edit must not write the profile at all, not even with the old name.
  EXPECT_FALSE(fs::exists(dir / "gloomcap_profile.dat"));
}

TEST_F(NameEdit, BackspaceTakesBackOneByteAndOtherKeysNothing) {
  type("Ab");
  nameEditKey("backspace");
  EXPECT_EQ(nameEditBuffer, "A");
  nameEditKey("backspace");
  // The third backspace meets a buffer that is already used up and must do no harm.
  nameEditKey("backspace");
  EXPECT_EQ(nameEditBuffer, "");
  nameEditBuffer = "Cd";
  for (const char* key : {"a", "left", "space", "tab", "f11"}) nameEditKey(key);
  EXPECT_EQ(nameEditBuffer, "Cd");
  EXPECT_TRUE(editingName);
}
