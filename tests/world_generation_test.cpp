/*
 * Checks world generation both by its results and by the random draws it takes. Several tests save
 * rngState, run a generator function, put the saved state back and make the same draws by hand;
 * this pins the order and number of draws, so an added, dropped or moved draw fails even if the
 * world still looks right. The functions work on the global lists of items, bushes and trees, and
 * the tests that check list sizes after a spawn count on those lists being empty at the start.
 */
#include "world/generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/rng_back.h"
#include "world/areas.h"
#include "world/random.h"
#include "world/state.h"

namespace {

double dist(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool isWhole(double v) { return v == std::floor(v); }

// Holds the items by value, since worldItems holds pointers: the first world must stay as it was
// while a second one is generated.
struct WorldCopy {
  std::vector<Item> items;
  std::vector<Bush> bushes;
  std::vector<Tree> trees;
  double duration;
};

WorldCopy copyWorld() {
  WorldCopy w;
  for (const auto& item : worldItems) w.items.push_back(*item);
  w.bushes = bushes;
  w.trees = trees;
  w.duration = currentWeather.duration;
  return w;
}

}  // namespace

TEST(Generation, NewWorldHasItsParts) {
  seedRandom(1234);
  generateWorld();

  ASSERT_EQ(worldItems.size(), 267u);
  // The first 260 items lie in the open; the 7 after them are hidden.
  for (size_t i = 0; i < 260; i++) {
    const Item& item = *worldItems[i];
    EXPECT_FALSE(item.hidden);
    EXPECT_TRUE(item.kind == "coffee" || item.kind == "matcha" || item.kind == "tea");
    EXPECT_GE(item.q, 15);
    EXPECT_LE(item.q, 85);
    EXPECT_TRUE(isWhole(item.x) && isWhole(item.y) && isWhole(item.q));
    EXPECT_GT(dist(item.x, item.y, 4500, 3500), 160);
    EXPECT_FALSE(isNearLandmark(item.x, item.y, 100));
    EXPECT_FALSE(item.hasId);
  }

  ASSERT_EQ(bushes.size(), 257u);
  for (size_t i = 0; i < 7; i++) {
    // Hidden item 260 + i belongs to bush i, so the order of both lists matters here. The item
    // lies 8 below its bush, and the bush has one of the two larger sizes.
    const Item& item = *worldItems[260 + i];
    const Bush& bush = bushes[i];
    EXPECT_TRUE(item.hidden);
    EXPECT_EQ(item.kind, HIDDEN_INGREDIENTS[i].kind);
    EXPECT_GE(item.q, 93);
    EXPECT_LE(item.q, 100);
    EXPECT_EQ(item.x, bush.x);
    EXPECT_EQ(item.y, bush.y + 8);
    EXPECT_TRUE(bush.s == 1.2 || bush.s == 1.5);
    EXPECT_GT(dist(bush.x, bush.y, 4500, 3500), 2600);
    int area = areaAt(bush.x, bush.y);
    EXPECT_EQ(bush.bi, area);
    // An area of 0 in the table means no fixed area; the spot may then be in any of the outer
    // ones, 2 and up, but not in the middle.
    if (HIDDEN_INGREDIENTS[i].area != 0) {
      EXPECT_EQ(area, HIDDEN_INGREDIENTS[i].area);
    } else {
      EXPECT_GE(area, 2);
    }
  }
  for (size_t i = 7; i < bushes.size(); i++) {
    const Bush& bush = bushes[i];
    EXPECT_GT(dist(bush.x, bush.y, 4500, 3500), 220);
    EXPECT_FALSE(isNearLandmark(bush.x, bush.y, 100));
    EXPECT_TRUE(bush.s == 0.7 || bush.s == 0.95 || bush.s == 1.2 || bush.s == 1.5);
    EXPECT_GE(bush.v, 1);
    EXPECT_LE(bush.v, 4);
    EXPECT_EQ(bush.bi, areaAt(bush.x, bush.y));
    EXPECT_EQ(bush.ripeAt, 0);
  }

  ASSERT_FALSE(trees.empty());
  // The cap, not the 16000 tries, ends a normal forest.
  EXPECT_EQ(trees.size(), 1000u);
  for (size_t i = 0; i < trees.size(); i++) {
    const Tree& t = trees[i];
    if (i > 0) {
      EXPECT_LE(trees[i - 1].y, t.y);
    }
    EXPECT_GT(dist(t.x, t.y, 4500, 3500), 260);
    // The stall stands at this point and has its own clearance of 190.
    EXPECT_GE(dist(t.x, t.y, 1450, 3500), 190);
    EXPECT_GE(t.s, 0.7);
    EXPECT_LT(t.s, 1.3);
    EXPECT_GE(t.v, 1);
    EXPECT_LE(t.v, 3);
    EXPECT_EQ(t.bi, areaAt(t.x, t.y));
    for (const auto& item : worldItems) EXPECT_GE(dist(t.x, t.y, item->x, item->y), 70);
    for (const Bush& b : bushes) EXPECT_GE(dist(t.x, t.y, b.x, b.y), 70);
    for (size_t j = 0; j < i; j++) {
      // Two trees clash only if they are close on both axes: 60 apart in x at the same y is
      // allowed, 50 apart in x and 30 in y is not.
      EXPECT_FALSE(std::fabs(trees[j].x - t.x) < 55 && std::fabs(trees[j].y - t.y) < 40);
    }
  }
}

TEST(Generation, NewWorldResetsThePlayerAndTheDay) {
  // Every value that must be reset is first set to something other than its start value, as
  // otherwise a missing reset would go unnoticed.
  backpack.push_back(std::make_shared<Item>());
  timeOfDay = TimeOfDay{"night", 300, 4};
  blueTeaEnd = 900;
  lanternOn = true;
  stats.hidden = 3;
  currentArea = 2;
  lastBrewQuality = 77;
  lastBrewName = "coffee";
  message = "hello";
  messageTimer = 2;
  storyFlags["first"] = true;
  brewCount = 5;
  seedRandom(1234);
  generateWorld();

  EXPECT_TRUE(backpack.empty());
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->x, 4500);
  EXPECT_EQ(player->y, 3640);
  EXPECT_EQ(player->speed, 230);
  EXPECT_EQ(player->stamina, 100);
  EXPECT_EQ(player->facing, "");
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 1);
  EXPECT_EQ(blueTeaEnd, 0);
  EXPECT_FALSE(lanternOn);
  EXPECT_EQ(stats.hidden, 0);
  EXPECT_EQ(currentArea, 0);
  EXPECT_EQ(lastBrewQuality, 0);
  EXPECT_EQ(lastBrewName, "");
  EXPECT_EQ(message, "");
  EXPECT_EQ(messageTimer, 0);
  // Story and brew count belong to the callers.
  EXPECT_TRUE(storyFlags["first"]);
  EXPECT_EQ(brewCount, 5);

  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_EQ(currentWeather.timer, 0);
  EXPECT_EQ(currentWeather.amount, 0);
  EXPECT_EQ(currentWeather.pending, "");
  // The weather's length is the very last draw.
  EXPECT_EQ(currentWeather.duration, 60 + std::floor(rngback::lastDrawFrom(rngState) * 61));
}

TEST(Generation, SameStateSameWorld) {
  seedRandom(42);
  generateWorld();
  WorldCopy first = copyWorld();
  uint64_t after = rngState;
  seedRandom(42);
  generateWorld();
  WorldCopy second = copyWorld();
  // Equal end states also catch a draw whose result never shows in the world.
  EXPECT_EQ(rngState, after);
  ASSERT_EQ(first.items.size(), second.items.size());
  for (size_t i = 0; i < first.items.size(); i++) {
    const Item& a = first.items[i];
    const Item& b = second.items[i];
    EXPECT_TRUE(a.kind == b.kind && a.x == b.x && a.y == b.y && a.q == b.q &&
                a.hidden == b.hidden)
        << "item " << i;
  }
  ASSERT_EQ(first.bushes.size(), second.bushes.size());
  for (size_t i = 0; i < first.bushes.size(); i++) {
    const Bush& a = first.bushes[i];
    const Bush& b = second.bushes[i];
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.s == b.s && a.v == b.v && a.k == b.k &&
                a.bi == b.bi)
        << "bush " << i;
  }
  ASSERT_EQ(first.trees.size(), second.trees.size());
  for (size_t i = 0; i < first.trees.size(); i++) {
    const Tree& a = first.trees[i];
    const Tree& b = second.trees[i];
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.s == b.s && a.v == b.v && a.c == b.c &&
                a.bi == b.bi)
        << "tree " << i;
  }
  EXPECT_EQ(first.duration, second.duration);
}

TEST(Generation, SpawnIngredientDrawsInOrder) {
  seedRandom(3);
  uint64_t start = rngState;
  spawnIngredient("matcha", 7000, 1200, true);
  spawnIngredient("coffee", 300, 400, false);
  uint64_t after = rngState;

  // Replays the five draws: the hidden item takes quality, bush size, v and k, in that order, and
  // the plain one takes quality alone, since it gets no bush. Each call must stay a statement of
  // its own to keep the order.
  rngState = start;
  double r = randomUnit();
  double s = BUSH_SIZES[static_cast<int>(randomInt(3, 4))];
  int v = static_cast<int>(randomInt(1, 4));
  double k = randomUnit();
  double r2 = randomUnit();
  EXPECT_EQ(rngState, after);

  ASSERT_EQ(worldItems.size(), 2u);
  ASSERT_EQ(bushes.size(), 1u);
  const Item& hidden = *worldItems[0];
  EXPECT_EQ(hidden.kind, "matcha");
  EXPECT_TRUE(hidden.hidden);
  EXPECT_EQ(hidden.x, 7000);
  EXPECT_EQ(hidden.y, 1208);
  // With r in [0, 1) this gives 93 to 100; the plain formula below gives 15 to 85. These are the
  // ranges a new world is checked for.
  EXPECT_EQ(hidden.q, std::floor(r * 8) + 93);
  const Bush& bush = bushes[0];
  EXPECT_EQ(bush.x, 7000);
  EXPECT_EQ(bush.y, 1200);
  EXPECT_EQ(bush.s, s);
  EXPECT_EQ(bush.v, v);
  EXPECT_EQ(bush.k, k);
  EXPECT_EQ(bush.bi, areaAt(7000, 1200));
  const Item& plain = *worldItems[1];
  EXPECT_FALSE(plain.hidden);
  EXPECT_EQ(plain.y, 400);
  EXPECT_EQ(plain.q, std::floor(r2 * 71) + 15);
}

TEST(Generation, RandomIngredientKeepsClearOfTrees) {
  // Find a state whose first candidate is a fine spot, then plant a tree beside it.
  double x = 0, y = 0;
  uint64_t start = 0;
  for (uint64_t seed = 1;; seed++) {
    seedRandom(seed);
    // Saved before the candidate is drawn, so that both spawns below start with this same x and y.
    start = rngState;
    x = randomInt(80, 8920);
    y = randomInt(80, 6920);
    if (dist(x, y, 4500, 3500) > 160 && !isNearLandmark(x, y, 100)) break;
  }

  trees = {Tree{x + 70, y - 69.5, 1, 1, 0, 1}};  // 70 apart in x: not in the way
  rngState = start;
  spawnRandomIngredient();
  ASSERT_EQ(worldItems.size(), 1u);
  EXPECT_EQ(worldItems[0]->x, x);
  EXPECT_EQ(worldItems[0]->y, y);
  EXPECT_EQ(rngback::drawsBetween(start, rngState, 10), 4);  // x, y, kind, quality

  worldItems.clear();
  // Now both offsets are 69.5, under 70, so the spot is refused. The straight distance is about
  // 98, which shows that the check is a square and not a circle.
  trees = {Tree{x - 69.5, y + 69.5, 1, 1, 0, 1}};
  rngState = start;
  spawnRandomIngredient();
  ASSERT_EQ(worldItems.size(), 1u);
  EXPECT_FALSE(worldItems[0]->x == x && worldItems[0]->y == y);
  // Two draws go on the refused spot, then at least four on x, y, kind and quality of the one that
  // is kept.
  EXPECT_GE(rngback::drawsBetween(start, rngState, 1000), 6);
}

TEST(Generation, HiddenSpotFallsBackToTheLastTry) {
  // No point of the home area lies 2600 from home, so all 5000 tries fail.
  seedRandom(8);
  uint64_t start = rngState;
  Place spot = findHiddenSpot(1);
  // Each of the 5000 tries draws x and y, hence 10000. The replay below must therefore end on the
  // very candidate that was returned.
  EXPECT_EQ(rngback::drawsBetween(start, rngState, 20000), 10000);
  rngState = start;
  double x = 0, y = 0;
  for (int i = 0; i < 5000; i++) {
    x = randomInt(150, 8850);
    y = randomInt(150, 6850);
  }
  EXPECT_EQ(spot.x, x);
  EXPECT_EQ(spot.y, y);
}

TEST(Generation, TreeTryDrawCounts) {
  bool sawNearHome = false, sawRejected = false, sawKept = false, sawPeaks = false;
  for (uint64_t seed = 1; seed < 100000; seed++) {
    seedRandom(seed);
    uint64_t start = rngState;
    // Peeks at the candidate's position, then winds the generator back so that tryTreeCandidate
    // draws the same one.
    double x = randomInt(40, 8960);
    double y = randomInt(120, 6980);
    rngState = start;
    std::vector<Tree> list;
    bool kept = tryTreeCandidate(list);
    int draws = rngback::drawsBetween(start, rngState, 10);
    ASSERT_EQ(kept, list.size() == 1);
    if (dist(x, y, 4500, 3500) <= 260) {
      EXPECT_FALSE(kept);
      // A spot too near the centre is dropped before the third draw, the one that decides whether
      // a tree grows.
      EXPECT_EQ(draws, 2);
      sawNearHome = true;
    } else if (!kept) {
      EXPECT_EQ(draws, 3);
      sawRejected = true;
    } else {
      int area = areaAt(x, y);
      // A kept tree draws x, y, the chance to grow, v, s and c, which makes 6; area 5 takes one
      // more to favour v = 2.
      EXPECT_EQ(draws, area == 5 ? 7 : 6);
      rngState = start;
      randomInt(40, 8960);
      randomInt(120, 6980);
      randomUnit();
      int v = static_cast<int>(randomInt(1, 3));
      // The && matters: outside area 5 randomUnit() is not called, so the replay takes no seventh
      // draw there either.
      if (area == 5 && randomUnit() < 0.8) v = 2;
      double s = 0.7 + randomUnit() * 0.6;
      double c = randomUnit();
      const Tree& t = list[0];
      EXPECT_TRUE(t.x == x && t.y == y && t.v == v && t.s == s && t.c == c && t.bi == area);
      sawKept = true;
      sawPeaks = sawPeaks || area == 5;
    }
    if (sawNearHome && sawRejected && sawKept && sawPeaks) break;
  }
  // Fails if the seeds ran out before all four outcomes had been seen, since the checks for a
  // missing one would never have run.
  EXPECT_TRUE(sawNearHome && sawRejected && sawKept && sawPeaks);
}

TEST(Generation, TreesCanRunOutOfTries) {
  // Bushes 90 apart leave no spot 70 clear of them.
  for (double x = 0; x <= 9000; x += 90) {
    // The farthest a spot can be from this grid is in the middle of a cell, 45 * sqrt(2) = 63.6
    // away. The last row is at y = 6930 and candidates reach 6980, so below it the worst case is
    // sqrt(45^2 + 50^2) = 67.3, still under 70.
    for (double y = 0; y <= 7000; y += 90) bushes.push_back(Bush{x, y, 1, 1, 0, 1, 0});
  }
  seedRandom(11);
  uint64_t start = rngState;
  std::vector<Tree> list = generateTrees();
  EXPECT_TRUE(list.empty());
  // 16000 tries of two or three draws each.
  int draws = rngback::drawsBetween(start, rngState, 48001);
  EXPECT_GE(draws, 32000);
  EXPECT_LE(draws, 48000);
}

TEST(Generation, LandmarkDistances) {
  struct Case {
    double x, y, d;
    bool near;
  };
  // Each pair stands one unit apart around the limit: 99 is near and exactly 100 is not, so the
  // comparison is strict. The last case shows that the centre itself is no landmark.
  const Case cases[] = {
      {4415 - 99, 3660, 100, true},   {4415 - 100, 3660, 100, false},  // campfire
      {4610, 3675 - 99, 100, true},   {4610, 3675 - 100, 100, false},  // tent
      {1450 + 179, 3500, 100, true},  {1450 + 180, 3500, 100, false},  // stall, d + 80
      {4500, 3500, 100, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isNearLandmark(c.x, c.y, c.d), c.near) << c.x << ", " << c.y;
}

TEST(Generation, SortTreesByYUsesTableSortOrder) {
  std::vector<Tree> list{{1, 5, 1, 1, 0, 1}, {2, 3, 1, 1, 0, 1}, {3, 5, 1, 1, 0, 1},
                         {4, 3, 1, 1, 0, 1}};
  sortTreesByY(list);
  std::vector<double> xs;
  for (const Tree& t : list) xs.push_back(t.x);
  // A stable sort would give 2, 4, 1, 3. Trees with the same y come out in the order tableSort
  // leaves them, and the test holds that order fixed.
  EXPECT_EQ(xs, (std::vector<double>{4, 2, 3, 1}));
}
