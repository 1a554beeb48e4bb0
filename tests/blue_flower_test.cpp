#include "world/blue_flower.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/rng_back.h"
#include "world/random.h"
#include "world/state.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();

Bush bushAt(double x, double y) {
  Bush b;
  b.x = x;
  b.y = y;
  b.s = 1.2;
  b.v = 2;
  return b;
}

std::shared_ptr<Item> blueFlowerAt(double x, double y, bool hidden) {
  auto item = std::make_shared<Item>();
  item->kind = "tea";
  item->x = x;
  item->y = y;
  item->q = 100;
  item->hidden = hidden;
  item->blue = true;
  return item;
}

std::shared_ptr<Item> coffeeAt(double x, double y) {
  auto item = std::make_shared<Item>();
  item->kind = "coffee";
  item->x = x;
  item->y = y;
  item->q = 40;
  return item;
}

class BlueFlower : public ::testing::Test {
 protected:
  void SetUp() override {
    timeOfDay = {"night", 0, 1};
    // The first two are too near home and the stall, the two after the far ones lie
    // nowhere; the rest are candidates.
    bushes = {bushAt(4500, 3500 - 900), bushAt(1450 + 379, 3500), bushAt(4500, 3500 - 901),
              bushAt(8000, 1000),       bushAt(INF, 2000),         bushAt(2000, NAN_),
              bushAt(1450 + 381, 3500)};
  }
};

}  // namespace

TEST_F(BlueFlower, AtNightOneDrawHidesItInAFarBushAndThenNothingMore) {
  // Candidates: the bush just past 900 from home, the far one and the one just clear of
  // the stall. A draw of one half picks the second of three.
  uint64_t start = rngback::stateBeforeDraw(uint64_t(1) << 51);
  rngState = start;
  updateBlueFlower();
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 1);
  ASSERT_EQ(worldItems.size(), 1u);
  const Item& flower = *worldItems[0];
  EXPECT_EQ(flower.kind, "tea");
  EXPECT_EQ(flower.x, 8000);
  EXPECT_EQ(flower.y, 1008);
  EXPECT_EQ(flower.q, 100);
  EXPECT_TRUE(flower.hidden);
  EXPECT_TRUE(flower.blue);
  EXPECT_EQ(flower.sel, 0);
  EXPECT_FALSE(flower.hasId);

  uint64_t after = rngState;
  for (int i = 0; i < 5; i++) updateBlueFlower();
  EXPECT_EQ(rngState, after);
  EXPECT_EQ(worldItems.size(), 1u);
}

TEST_F(BlueFlower, TheDrawChoosesAmongTheCandidatesInListOrder) {
  struct Case {
    uint64_t draw;
    double x, y;
  };
  const uint64_t ONE = uint64_t(1) << 52;
  const Case cases[] = {{0, 4500, 3500 - 901 + 8},
                        {ONE / 3 + 1, 8000, 1008},
                        {ONE / 3 * 2 + 1, 1450 + 381, 3508},
                        {ONE - 1, 1450 + 381, 3508}};
  for (const Case& c : cases) {
    worldItems.clear();
    rngState = rngback::stateBeforeDraw(c.draw);
    updateBlueFlower();
    ASSERT_EQ(worldItems.size(), 1u);
    EXPECT_EQ(worldItems[0]->x, c.x) << c.draw;
    EXPECT_EQ(worldItems[0]->y, c.y) << c.draw;
  }
}

TEST_F(BlueFlower, ByDayAHiddenFlowerGoesAndTheOtherItemsKeepTheirOrder) {
  auto before = coffeeAt(100, 100);
  auto after = coffeeAt(200, 200);
  worldItems = {before, blueFlowerAt(8000, 1008, true), after};
  timeOfDay = {"day", 0, 2};
  uint64_t start = rngState;
  updateBlueFlower();
  EXPECT_EQ(rngState, start);
  ASSERT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(worldItems[0], before);
  EXPECT_EQ(worldItems[1], after);
  // No flower by day, and no new one either.
  updateBlueFlower();
  EXPECT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(rngState, start);
}

TEST_F(BlueFlower, OnlyTheFirstOfSeveralBlueItemsCounts) {
  auto lying = blueFlowerAt(300, 300, false);
  auto hidden = blueFlowerAt(8000, 1008, true);
  worldItems = {lying, hidden};
  // At night nothing is added while a blue item exists, whatever else lies around.
  uint64_t start = rngState;
  updateBlueFlower();
  EXPECT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(rngState, start);
  // By day the first one, lying in the open, is left alone, and so is the rest.
  timeOfDay = {"day", 10, 2};
  updateBlueFlower();
  ASSERT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(worldItems[0], lying);
  // With the hidden one first, only it goes.
  worldItems = {hidden, blueFlowerAt(9000, 9000, true)};
  updateBlueFlower();
  ASSERT_EQ(worldItems.size(), 1u);
  EXPECT_EQ(worldItems[0]->x, 9000);
}

TEST_F(BlueFlower, OnceFoundItNeverComesBackNorGoes) {
  storyFlags["bluefound"] = true;
  uint64_t start = rngState;
  updateBlueFlower();
  EXPECT_TRUE(worldItems.empty());
  auto dropped = blueFlowerAt(500, 500, true);
  worldItems = {dropped};
  timeOfDay = {"day", 0, 2};
  updateBlueFlower();
  EXPECT_EQ(worldItems.size(), 1u);
  EXPECT_EQ(rngState, start);
  // A flag read as false from a save does not count as found.
  storyFlags["bluefound"] = false;
  updateBlueFlower();
  EXPECT_TRUE(worldItems.empty());
}

TEST_F(BlueFlower, AGuestNeitherAddsNorRemovesIt) {
  coopRole = "guest";
  uint64_t start = rngState;
  updateBlueFlower();
  EXPECT_TRUE(worldItems.empty());
  worldItems = {blueFlowerAt(8000, 1008, true)};
  timeOfDay = {"day", 0, 2};
  updateBlueFlower();
  EXPECT_EQ(worldItems.size(), 1u);
  EXPECT_EQ(rngState, start);
}

TEST_F(BlueFlower, WithoutAFarBushThereIsNoFlowerAndNoDraw) {
  bushes = {bushAt(4500, 3500 - 900), bushAt(1450, 3500 - 379), bushAt(INF, INF), bushAt(NAN_, 0)};
  uint64_t start = rngState;
  updateBlueFlower();
  EXPECT_TRUE(worldItems.empty());
  EXPECT_EQ(rngState, start);
}
