// Achievements through the real program: the lantern's unlock with its card, the
// achievements screen and back, and a legendary first brew unlocking two at once, with and
// without a profile that already lists the first.
#include <array>
#include <string>

#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"

namespace {

class ReplayAchievements : public ReplayRun {
 protected:
  std::string profileText() { return read(dir / "saves" / "gloomcap_profile.dat"); }
  std::string shot(const char* name) { return read(dir / "out" / (std::string(name) + ".ppm")); }
};

using Rgb = std::array<int, 3>;

// The toasts' gold and the lit row's gold, as colour bytes truncate them.
constexpr Rgb TOAST_GOLD{255, 216, 76};
constexpr Rgb ROW_GOLD{255, 216, 63};

// A pixel of a replay screenshot of 800 by 600: a 15-byte header, then RGB rows.
Rgb pixelAt(const std::string& ppm, int x, int y) {
  size_t at = 15 + (size_t(y) * 800 + size_t(x)) * 3;
  if (ppm.size() < at + 3) return {-1, -1, -1};
  return {static_cast<unsigned char>(ppm[at]), static_cast<unsigned char>(ppm[at + 1]),
          static_cast<unsigned char>(ppm[at + 2])};
}

// Which of the first four card places show a card: the badge of card i is at (256, 113 + 54 i).
std::array<bool, 4> cardsShown(const std::string& ppm) {
  std::array<bool, 4> shown{};
  for (int i = 0; i < 4; i++) shown[size_t(i)] = pixelAt(ppm, 256, 113 + 54 * i) == TOAST_GOLD;
  return shown;
}

// The achievement ids of a profile file, as table text.
std::string achText(const std::string& profile) {
  return valueToText(parseSaveText(profile).getFieldC("ach"));
}

// New game from the title, skipping the intro story.
const char* NEW_GAME = "size 800 600\nseed 5\n2 key return\n2 key escape\n";

const char* LANTERN = "frames 40\n"
                      "4 poke_tod night 0\n"
                      "5 key l\n"
                      "35 shot card\n"
                      "36 key tab\n"
                      "38 shot screen\n38 netdump list\n"
                      "39 key escape\n"
                      "40 netdump back\n";

// Three coffees of 92 carried home to the station and brewed at frame 27; the cards have
// faded in fully by frame 50.
const char* LEGENDARY_BREW = "frames 50\n"
                             "4 poke_bag coffee 92\n4 poke_bag coffee 92\n4 poke_bag coffee 92\n"
                             "6 hold w\n26 release w\n"
                             "27 key e\n"
                             "50 shot cards\n50 netdump brewed\n";

}  // namespace

TEST_F(ReplayAchievements, LightingTheLanternUnlocksItsCardAndTheScreenListsIt) {
  std::string first[2];
  for (int run = 0; run < 2; run++) {
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
    Outcome r = replay(std::string(NEW_GAME) + LANTERN);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    if (run == 0) {
      first[0] = shot("card");
      first[1] = shot("screen");
    } else {
      EXPECT_TRUE(shot("card") == first[0]) << "the card is drawn the same in both runs";
      EXPECT_TRUE(shot("screen") == first[1]) << "the screen is drawn the same in both runs";
    }
  }
  EXPECT_EQ(achText(profileText()), R"({["lantern"]=true})");
  EXPECT_EQ(cardsShown(first[0]), (std::array<bool, 4>{true, false, false, false}));
  EXPECT_TRUE(hasLine(read(dir / "out" / "list.txt"), "state ach"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "back.txt"), "state play"));
  // Row 11 is the lantern's: its badge alone is lit.
  for (int n = 1; n <= 16; n++) {
    bool lit = pixelAt(first[1], 72, 31 * n + 45 + 13) == ROW_GOLD;
    EXPECT_EQ(lit, n == 11) << n;
  }
}

TEST_F(ReplayAchievements, ALegendaryFirstBrewUnlocksTwoInOrder) {
  Outcome r = replay(std::string(NEW_GAME) + LEGENDARY_BREW);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "brewed.txt"), "state result"));
  EXPECT_EQ(cardsShown(shot("cards")), (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(achText(profileText()), R"({["first"]=true,["legend"]=true})");
}

TEST_F(ReplayAchievements, AProfileThatListsTheFirstShowsOnlyTheNewOneAndKeepsUnknownIds) {
  std::ofstream(dir / "saves" / "gloomcap_profile.dat")
      << R"(return {["ach"]={["first"]=true,["legend"]=false,["old"]=true}})";
  // A look at the list before the brew: only the first is lit, the false one is not.
  Outcome r = replay(std::string(NEW_GAME) + "3 key tab\n3 shot listed\n4 key escape\n" + LEGENDARY_BREW);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  for (int n = 1; n <= 16; n++) EXPECT_EQ(pixelAt(shot("listed"), 72, 31 * n + 45 + 13) == ROW_GOLD, n == 1) << n;
  EXPECT_EQ(cardsShown(shot("cards")), (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(achText(profileText()), R"({["first"]=true,["legend"]=true,["old"]=true})");
}
