// Trading with Uncle Vezuv through the real program: buying and selling berries for the
// coffee bits of the profile, escape at the stall, the edge of his talk range, and the
// pictures of the camp at night, the stall, his screen and his parting bubble.

#include <array>
#include <map>

#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"

namespace {

class ShopkeeperReplay : public ReplayRun {
 protected:
  // The profile the game finds at start: 100 coffee bits.
  void SetUp() override {
    ReplayRun::SetUp();
    std::ofstream(dir / "saves" / "gloomcap_profile.dat") << "return {[\"shop\"]={[\"bits\"]=100}}";
  }
  double profileBits() {
    return parseSaveText(read(dir / "saves" / "gloomcap_profile.dat")).getFieldC("shop").getFieldC("bits").number;
  }
};

// The red, green and blue bytes of a pixel of a binary PPM as the replay writes it.
std::array<int, 3> pixelOf(const std::string& ppm, int x, int y) {
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  size_t at = size_t(in.tellg()) + 1 + (size_t(y) * size_t(width) + size_t(x)) * 3;
  if (at + 3 > ppm.size()) return {-1, -1, -1};
  return {uint8_t(ppm[at]), uint8_t(ppm[at + 1]), uint8_t(ppm[at + 2])};
}

const char* const SHOTS[] = {"camp", "stall", "screen", "bubble"};

}  // namespace

TEST_F(ShopkeeperReplay, BuyingSellingAndLeavingTradeBerriesForBits) {
  Outcome r = replay(
      "size 320 240\nseed 5\nframes 12\n"
      "2 key return\n2 key escape\n"
      "4 poke_player 1450 3560\n"
      "5 key e\n"
      "6 netdump open\n6 key return\n"
      "7 netdump bought\n7 key down\n7 key return\n"
      "8 netdump sold\n8 key escape\n"
      "9 netdump left\n9 poke_player 1560 3560\n"
      "10 key e\n"
      "11 netdump far\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "open.txt"), "state vezuv"));
  std::string bought = read(dir / "out" / "bought.txt");
  EXPECT_TRUE(hasLine(bought, "state vezuv"));
  EXPECT_TRUE(hasLine(bought, "bag berry 50"));
  std::string sold = read(dir / "out" / "sold.txt");
  EXPECT_TRUE(hasLine(sold, "state vezuv"));
  EXPECT_TRUE(hasLine(sold, "bag 0"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "left.txt"), "state play"));
  // Exactly 110 from his talk point is out of his range.
  EXPECT_TRUE(hasLine(read(dir / "out" / "far.txt"), "state play"));
  EXPECT_EQ(profileBits(), 75);
}

// At 1024 by 768 the virtual screen is 800 by 600 at 1.28 pixels a unit, with the camera
// centred on the hero.
TEST_F(ShopkeeperReplay, TheCampTheStallAndHisScreenAreDrawnTheSameEveryRun) {
  const char* script =
      "seed 5\nframes 14\n"
      "2 key return\n2 key escape\n"
      "4 poke_tod night 0\n4 poke_player 4540 3720\n4 key l\n"
      "6 shot camp\n"
      // Below the counter, so the hero does not cover the talk prompt.
      "7 poke_tod day 0\n7 poke_player 1450 3640\n"
      "9 shot stall\n"
      "10 poke_player 1450 3560\n10 key e\n"
      "11 key return\n"
      "12 netdump bought\n12 shot screen\n"
      "13 key escape\n"
      "14 shot bubble\n";
  std::map<std::string, std::string> first;
  for (int run = 0; run < 2; run++) {
    if (run == 1) SetUp();
    Outcome r = replay(script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* name : SHOTS) {
      std::string bytes = read(dir / "out" / (std::string(name) + ".ppm"));
      ASSERT_EQ(bytes.substr(0, 16), "P6\n1024 768\n255\n") << name;
      if (run == 0)
        first[name] = bytes;
      else
        EXPECT_TRUE(bytes == first[name]) << name;
    }
  }
  std::string bought = read(dir / "out" / "bought.txt");
  EXPECT_TRUE(hasLine(bought, "state vezuv"));
  EXPECT_TRUE(hasLine(bought, "bag berry 50"));
  EXPECT_EQ(profileBits(), 50);

  // The lit lantern's glass, 30 right of and 14 below the hero at (4540, 3720).
  std::array<int, 3> glass = pixelOf(first["camp"], 554, 406);
  EXPECT_GT(glass[0], 240);
  EXPECT_GT(glass[1], 180);
  EXPECT_LT(glass[2], 130);
  // The selected "Buy" row of his screen, at (360, 380) in the design area.
  std::array<int, 3> row = pixelOf(first["screen"], 470, 500);
  EXPECT_GT(row[2], 180);
  EXPECT_LT(row[0], 100);
  // The bubble after he was left, over his head but under the lantern's card fading in
  // there: its top 10 units under the card's slide, which ends at 136.
  for (int channel : pixelOf(first["bubble"], 512, 190)) EXPECT_GT(channel, 230);
  EXPECT_LT(pixelOf(first["bubble"], 512, 184)[2], 230);
}
