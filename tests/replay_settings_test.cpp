// The settings screen through the real program: every kind of row changed by keys, a
// slider set by a click, and the name field committed by return and by shutdown. The
// profile file holds the outcome; the screenshot shows it.
#include <cstdlib>

#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"

namespace {

class SettingsReplay : public ReplayRun {
 protected:
  Value profileSettings() {
    return parseSaveText(read(dir / "saves" / "gloomcap_profile.dat")).getFieldC("settings");
  }
};

// Pixels within a few levels of the colour in the square of the given half-size around a
// design point of a 4:3 picture.
int pixelsNear(const Picture& p, double x, double y, double half, std::array<int, 3> colour) {
  double scale = p.width / 800.0;
  int count = 0;
  for (int py = int((y - half) * scale); py <= int((y + half) * scale); py++) {
    for (int px = int((x - half) * scale); px <= int((x + half) * scale); px++) {
      auto c = pixelAt(p, px, py);
      if (std::abs(c[0] - colour[0]) <= 3 && std::abs(c[1] - colour[1]) <= 3 && std::abs(c[2] - colour[2]) <= 3)
        count++;
    }
  }
  return count;
}

// Into Settings from the title (row 6 of 7 without a save), where row 1 is selected.
const std::string TO_SETTINGS = "size 1024 768\nseed 3\n2 key up\n2 key up\n2 key return\n";

std::string repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; i++) lines += line;
  return lines;
}

// The login name "Kit" fills the field when it opens; three backspaces empty it.
const std::string BY_KEYS = TO_SETTINGS + "frames 14\n" + repeated("3 key left\n", 2) + repeated("4 key down\n", 3) +
                            repeated("4 key left\n", 8) + "5 key down\n5 key return\n" + repeated("6 key down\n", 4) +
                            "6 key left\n7 key down\n7 key return\n" + repeated("8 key backspace\n", 3) +
                            "9 text Ada_99\n10 key return\n11 shot settings\n12 key escape\n13 netdump end\n";

const std::array<int, 3> WHITE{255, 255, 255};
const std::array<int, 3> BROWN_CAP{140, 92, 56};
const std::array<int, 3> BLUE_CAP{51, 115, 250};

}  // namespace

TEST_F(SettingsReplay, EveryKindOfRowChangesByKeysAndIsSaved) {
  std::string firstShot;
  for (int run = 0; run < 2; run++) {
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
    Outcome r = replay(BY_KEYS, "USER=Kit");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::string shot = read(dir / "out" / "settings.ppm");
    if (run == 0) firstShot = shot;
    EXPECT_TRUE(shot == firstShot) << "two runs draw the same settings screen";
  }
  Value s = profileSettings();
  EXPECT_EQ(s.getFieldC("master").number, 0.6);
  EXPECT_EQ(s.getFieldC("dark").number, 0.3);
  EXPECT_EQ(s.getFieldC("weather").kind, VALUE_BOOLEAN);
  EXPECT_FALSE(s.getFieldC("weather").boolean);
  EXPECT_EQ(s.getFieldC("color").number, 5);
  EXPECT_EQ(s.getFieldC("name").string, "Ada_99");
  EXPECT_EQ(s.getFieldC("sfx").number, 0.8) << "untouched rows keep their values";
  EXPECT_TRUE(s.getFieldC("fireflies").boolean);
  EXPECT_TRUE(hasLine(read(dir / "out" / "end.txt"), "state menu"));

  Picture p = readPpm(firstShot);
  ASSERT_EQ(p.width, 1024);
  // Master at 60%: the knob sits three fifths along the track from 420, and no longer at 80%.
  EXPECT_EQ(designPixel(p, 570, 128), WHITE);
  EXPECT_NE(designPixel(p, 620, 128), WHITE);
  // Night darkness at its minimum: the knob at the track's left end.
  EXPECT_EQ(designPixel(p, 420, 236), WHITE);
  // Weather off: the grey switch.
  EXPECT_EQ(designPixel(p, 570, 272), (std::array<int, 3>{96, 96, 109}));
  // The preview wears the brown cap, not the blue one.
  EXPECT_GT(pixelsNear(p, 652, 412, 20, BROWN_CAP), 100);
  EXPECT_EQ(pixelsNear(p, 652, 412, 20, BLUE_CAP), 0);
}

// The release writes the profile at once: the file holds 0.5 while the program still runs,
// before the later key step to 0.6 that only the shutdown writes.
TEST_F(SettingsReplay, AClickOnTheMasterSliderIsSavedWhenReleased) {
  std::string profile = (dir / "saves" / "gloomcap_profile.dat").string();
  std::string seen = (dir / "seen").string();
  std::ofstream(dir / "script.txt") << TO_SETTINGS + "frames 50\nrealtime\n4 press 697.6 163.84 1\n5 unpress\n"
                                                     "45 key right\n";
  Outcome r = run("--replay script.txt", "",
                  "while kill -0 $pid 2>/dev/null; do grep -qF '[\"master\"]=0.5,' '" + profile + "' && touch '" +
                      seen + "'; sleep 0.01; done; wait $pid");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(seen)) << "the profile did not hold 0.5 before the program ended";
  EXPECT_EQ(profileSettings().getFieldC("master").number, 0.6);
}

TEST_F(SettingsReplay, ShutdownCommitsTheNameBeingTyped) {
  Outcome r = replay(TO_SETTINGS + "frames 6\n" + repeated("3 key down\n", 9) + "3 key return\n" +
                         repeated("4 key backspace\n", 3) + "5 text Zed\n",
                     "USER=Kit");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(profileSettings().getFieldC("name").string, "Zed");
}
