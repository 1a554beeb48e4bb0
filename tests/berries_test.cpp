/*
 * Checks when a berry bush is ripe, which bush a pick takes and what eating berries does. Ripeness
 * is a comparison of a bush's ripeAt with the world clock, so picking makes a bush unripe just by
 * moving ripeAt 600 seconds ahead, and tests bring it back by setting timeOfDay. The fixture puts
 * the hero at (2000, 2000) at clock 2500, and the distances and ripe times in its tests are
 * measured from there. Picked berries land in the shared backpack, from which eatBerries takes
 * them by slot number.
 */
#include "world/berries.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/played_sounds.h"
#include "world/clock.h"
#include "world/state.h"

TEST(Berries, ABerryBushIsRipeFromItsRipeTimeOn) {
  // A full day lasts 1200 seconds, half of it night: one whole day, 600 seconds of daylight and
  // 100 of night make 1200 + 600 + 100 = 1900.
  timeOfDay = {"night", 100, 2};  // world clock 1900
  ASSERT_EQ(worldClock(), 1900);
  struct Case {
    int v;
    double ripeAt;
    bool ripe;
  };
  // The ripe time itself already counts as ripe, and a bush with another v than 4 is not ripe
  // whatever its ripe time says.
  const Case cases[] = {{4, 1900, true}, {4, 1901, false}, {4, 0, true}, {3, 0, false}, {1, 1900, false}};
  for (const Case& c : cases) {
    Bush bush;
    bush.v = c.v;
    bush.ripeAt = c.ripeAt;
    EXPECT_EQ(isBushRipe(bush), c.ripe) << c.v << " " << c.ripeAt;
  }
}

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();

// The v of 4 is what makes it a berry bush, and ripeAt is left at 0, so it is ripe from the start.
// The size s sets how far away it can be picked.
Bush berryBushAt(double x, double y, double s = 1.5) {
  Bush b;
  b.x = x;
  b.y = y;
  b.s = s;
  b.v = 4;
  return b;
}

std::shared_ptr<Item> carried(const std::string& kind) {
  auto item = std::make_shared<Item>();
  item->kind = kind;
  item->q = 60;
  return item;
}

// Picking and eating both play "pickup" at 0.8, each at its own pitch.
void expectOnlyThePickupSound(float pitch) {
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "pickup");
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(played[0].pitch, pitch);
}

class BerryPicking : public ::testing::Test {
 protected:
  void SetUp() override {
    listenForSounds();
    settings.sfx = 1;
    timeOfDay = {"day", 100, 3};  // world clock 2500
    player.emplace();
    player->x = 2000;
    player->y = 2000;
  }
};

}  // namespace

// The clock starts at 2500, so the bush is ripe again at 3100. A time of 699 on day 3 gives 2400 +
// 699 = 3099, one second short; 100 seconds into that night gives 2400 + 600 + 100 = 3100.
TEST_F(BerryPicking, PickingTakesOneBerryAndTheBushRegrowsInSixHundredSeconds) {
  bushes = {berryBushAt(2010, 2000)};
  EXPECT_TRUE(pickBerries());
  ASSERT_EQ(backpack.size(), 1u);
  const Item& berry = *backpack[0];
  EXPECT_EQ(berry.kind, "berry");
  EXPECT_EQ(berry.q, 50);
  EXPECT_EQ(berry.x, 0);
  EXPECT_EQ(berry.y, 0);
  EXPECT_FALSE(berry.hidden || berry.blue || berry.hasId);
  EXPECT_EQ(berry.sel, 0);
  EXPECT_EQ(bushes[0].ripeAt, 2500 + 600);
  EXPECT_EQ(message, "Picked some berries! Eat them from your backpack, or sell them to Uncle Vezuv.");
  expectOnlyThePickupSound(1.2f);

  // Not ripe again until the world clock reaches the ripe time.
  EXPECT_FALSE(pickBerries());
  timeOfDay.t = 699;
  EXPECT_FALSE(pickBerries());
  timeOfDay = {"night", 100, 3};
  EXPECT_TRUE(pickBerries());
  EXPECT_EQ(backpack.size(), 2u);
}

// For the default size of 1.5 a bush exactly 70 away is out of reach, while one at 69.9 can be
// picked.
TEST_F(BerryPicking, ReachOfABigBushEndsJustShortOfSeventy) {
  bushes = {berryBushAt(2070, 2000)};
  EXPECT_FALSE(pickBerries());
  EXPECT_TRUE(backpack.empty());
  bushes = {berryBushAt(2069.9, 2000)};
  EXPECT_TRUE(pickBerries());
  EXPECT_EQ(backpack.size(), 1u);
}

// The two nearest bushes, each 1 away, do not count: one ripens a second too late and the other is
// no berry bush. Of the rest, at 30, 20 and 20, the first at 20 wins. The second call takes the
// other one at 20, because the first has just become unripe.
TEST_F(BerryPicking, TheNearestRipeBushWinsAndTheFirstOfEqualOnes) {
  Bush unripe = berryBushAt(2001, 2000);
  unripe.ripeAt = 2501;
  Bush plain = berryBushAt(2000, 2001);
  plain.v = 3;
  bushes = {unripe, plain, berryBushAt(2030, 2000), berryBushAt(2000, 2020), berryBushAt(1980, 2000)};
  EXPECT_TRUE(pickBerries());
  EXPECT_EQ(bushes[0].ripeAt, 2501);
  EXPECT_EQ(bushes[2].ripeAt, 0);
  EXPECT_EQ(bushes[3].ripeAt, 3100);
  EXPECT_EQ(bushes[4].ripeAt, 0);
  EXPECT_TRUE(pickBerries());
  EXPECT_EQ(bushes[4].ripeAt, 3100);
}

// The refusal still returns true, but the bush keeps its ripe time, so the berries can be picked
// once there is room.
TEST_F(BerryPicking, AFullBackpackRefusesAndTheBushStaysRipe) {
  for (int i = 0; i < 9; i++) backpack.push_back(carried("coffee"));
  bushes = {berryBushAt(2000, 2000)};
  EXPECT_TRUE(pickBerries());
  EXPECT_EQ(backpack.size(), 9u);
  EXPECT_EQ(bushes[0].ripeAt, 0);
  EXPECT_EQ(message, "Your backpack is full (9/9)! Press I to drop something.");
  EXPECT_EQ(playedSoundNames(), std::vector<std::string>{"error"});
}

TEST_F(BerryPicking, TheNinthItemMarksThePackedAchievement) {
  for (int i = 0; i < 7; i++) backpack.push_back(carried("coffee"));
  // Two bushes are needed because one gives a single berry and is then unripe for the rest of the
  // test.
  bushes = {berryBushAt(2000, 2000), berryBushAt(2000, 2000)};
  EXPECT_TRUE(pickBerries());
  EXPECT_FALSE(stats.packed);
  EXPECT_TRUE(pickBerries());
  EXPECT_EQ(backpack.size(), 9u);
  EXPECT_TRUE(stats.packed);
}

// A distance that is not a number fails a comparison by itself, but an infinite size would put any
// bush within reach, even one at (5000, 5000), so it has to be ruled out separately.
TEST_F(BerryPicking, BushesThatLieNowhereOrReachEverywhereAreNeverPicked) {
  bushes = {berryBushAt(NAN_, 2000), berryBushAt(2000, INF), berryBushAt(2000, 2000, INF),
            berryBushAt(2000, 2000, NAN_), berryBushAt(5000, 5000, INF), berryBushAt(-INF, -INF, -INF)};
  EXPECT_FALSE(pickBerries());
  EXPECT_TRUE(backpack.empty());
  for (const Bush& b : bushes) EXPECT_EQ(b.ripeAt, 0);
}

TEST_F(BerryPicking, EatingRefillsStaminaAndEndsBreathlessness) {
  backpack = {carried("coffee"), carried("berry"), carried("tea")};
  auto coffee = backpack[0];
  auto tea = backpack[2];
  player->stamina = 0;
  player->tired = true;
  // Slot 2 is the berry. The coffee before it and the tea after it must stay, in the same order.
  eatBerries(2);
  ASSERT_EQ(backpack.size(), 2u);
  EXPECT_EQ(backpack[0], coffee);
  EXPECT_EQ(backpack[1], tea);
  EXPECT_EQ(player->stamina, 100);
  EXPECT_FALSE(player->tired);
  EXPECT_EQ(message, "Blue Gloomcap eats the berries. Yum! Stamina refilled.");
  expectOnlyThePickupSound(1.3f);
}

TEST_F(BerryPicking, EatingAnythingButBerriesOrAnEmptySlotDoesNothing) {
  backpack = {carried("coffee"), carried("berry")};
  player->stamina = 20;
  // Slot 1 holds coffee and the others lie outside the two items. The berry's own slot, 2, is left
  // out.
  for (int slot : {0, 1, 3, -1, 9}) {
    eatBerries(slot);
    EXPECT_EQ(backpack.size(), 2u) << slot;
  }
  EXPECT_EQ(player->stamina, 20);
  EXPECT_TRUE(message.empty());
  EXPECT_TRUE(playedSounds().empty());
}
