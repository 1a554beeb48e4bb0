#include "app/movement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/update.h"
#include "coop/chat.h"
#include "runtime/window/keys.h"
#include "world/clock.h"
#include "world/random.h"
#include "world/state.h"

namespace {

constexpr double FRAME = 1.0 / 60;

class Movement : public ::testing::Test {
 protected:
  void SetUp() override {
    replayMode = true;
    gameState = "play";
    player = LocalPlayer{};
    player->x = 2000;
    player->y = 2000;
  }
  static void hold(std::initializer_list<const char*> keys) {
    heldReplayKeys.clear();
    for (const char* k : keys) heldReplayKeys.insert(k);
  }
  static void run(int frames) {
    for (int i = 0; i < frames; i++) moveHero(FRAME);
  }
};

}  // namespace

TEST_F(Movement, HoldingUpForOneSecondWalksTheBaseSpeed) {
  hold({"w"});
  run(60);
  EXPECT_NEAR(player->y, 2000 - 230, 1e-9);
  EXPECT_EQ(player->x, 2000);
  EXPECT_EQ(player->facing, "up");
  EXPECT_TRUE(player->moving);
}

TEST_F(Movement, DirectionsFromHeldKeys) {
  struct Case {
    std::initializer_list<const char*> keys;
    double dx, dy;
    const char* facing;
  };
  const double d = 230 * FRAME / std::sqrt(2.0);
  const Case cases[] = {
      {{"a", "d"}, 0, 0, ""},
      {{"w", "s", "right"}, 230 * FRAME, 0, "right"},
      {{"left"}, -230 * FRAME, 0, "left"},
      {{"down"}, 0, 230 * FRAME, "down"},
      {{"d", "s"}, d, d, "right"},
  };
  for (const Case& c : cases) {
    SetUp();
    hold(c.keys);
    run(1);
    EXPECT_NEAR(player->x - 2000, c.dx, 1e-9);
    EXPECT_NEAR(player->y - 2000, c.dy, 1e-9);
    EXPECT_EQ(player->facing, c.facing);
    EXPECT_EQ(player->moving, c.dx != 0 || c.dy != 0);
  }
}

TEST_F(Movement, SprintingTiresTheHeroAndBreathComesBackAtThirty) {
  hold({"d", "lshift"});
  run(1);
  EXPECT_NEAR(player->x - 2000, 230 * 1.6 * FRAME, 1e-9);
  int frames = 1;
  while (!player->tired && frames < 1000) {
    run(1);
    frames++;
  }
  // 100 stamina at 25 per second.
  EXPECT_NEAR(frames, 240, 1);
  EXPECT_EQ(player->stamina, 0);
  EXPECT_NEAR(stats.sprint, 4, 1e-9);
  // Still holding shift: walking, and no regeneration during the 0.7 s delay.
  double x = player->x;
  run(30);
  EXPECT_NEAR(player->x - x, 30 * 230 * FRAME, 1e-6);
  EXPECT_EQ(player->stamina, 0);
  // Back at 30 after the delay and 2 s of regeneration.
  frames = 30;
  while (player->tired && frames < 1000) {
    run(1);
    frames++;
  }
  EXPECT_NEAR(frames, 42 + 120, 2);
  EXPECT_NEAR(player->stamina, 30, 0.3);
}

TEST_F(Movement, TheColdPeaksRegenerateSlower) {
  player->stamina = 50;
  hold({});
  currentArea = 5;
  run(60);
  EXPECT_NEAR(player->stamina, 59, 1e-6);
  currentArea = 1;
  run(60);
  EXPECT_NEAR(player->stamina, 74, 1e-6);
  EXPECT_FALSE(player->moving);
}

TEST_F(Movement, BlueTeaKeepsStaminaFullAndSprintsFaster) {
  blueTeaEnd = worldClock() + 600;
  player->stamina = 40;
  hold({"d", "rshift"});
  run(60);
  EXPECT_EQ(player->stamina, 100);
  EXPECT_NEAR(player->x - 2000, 230 * 1.85, 1e-6);
  EXPECT_NEAR(stats.sprint, 1, 1e-9);
}

TEST_F(Movement, TheWalkingBoxHoldsTheHeroIn) {
  player->x = 8965;
  player->y = 62;
  hold({"d", "w"});
  run(10);
  EXPECT_EQ(player->x, 8970);
  EXPECT_EQ(player->y, 60);
}

TEST_F(Movement, ChatTypingStandsTheHeroStill) {
  chatTyping = true;
  hold({"w"});
  run(10);
  EXPECT_EQ(player->y, 2000);
  EXPECT_FALSE(player->moving);
}

TEST_F(Movement, EachNewFootstepDrawsOneRandomPitch) {
  seedRandom(5);
  hold({"w"});
  auto before = rngState;
  // walkPhase grows by 10/60 a frame; the step index first changes past pi, in frame 19.
  run(18);
  EXPECT_EQ(rngState, before);
  run(1);
  EXPECT_NE(rngState, before);
  EXPECT_EQ(lastStepIndex, 1);
}

TEST_F(Movement, TreesAndTheCampfirePushTheFeetOut) {
  trees = {Tree{2000, 2025, 1, 1, 0, 1}};
  pushHeroOut();
  // The feet were 5 from the trunk and end on its 22 radius.
  EXPECT_NEAR(player->y + 20, 2025 - 22, 1e-9);
  trees.clear();
  player->x = 4415 + 10;
  player->y = 3660 - 20;
  pushHeroOut();
  EXPECT_NEAR(player->x, 4415 + 30, 1e-9);
}

TEST_F(Movement, APushNeverTakesTheHeroOffTheMapOrToAPlaceThatIsNoNumber) {
  // Trees no world makes, of sizes a damaged save or a hostile host once carried.
  struct Case {
    Tree tree;
    Place expected;
  };
  const Case cases[] = {
      {Tree{4510, 3660, 1e12, 1, 0, 1}, {0, 3640}},     // thrown far to the left: held at the edge
      {Tree{4500, 3670, 1e12, 1, 0, 1}, {4500, 0}},     // and far up
      {Tree{4490, 3650, 1e12, 1, 0, 1}, {9000, 7000}},  // far to the right and down
      {Tree{4510, 3660, 1e308, 1, 0, 1}, {4500, 3640}},  // a push past every number: it stays
  };
  for (const Case& c : cases) {
    trees = {c.tree};
    player->x = 4500;
    player->y = 3640;
    pushHeroOut();
    EXPECT_EQ(player->x, c.expected.x) << c.tree.x << " " << c.tree.y << " " << c.tree.s;
    EXPECT_EQ(player->y, c.expected.y) << c.tree.x << " " << c.tree.y << " " << c.tree.s;
  }
  // Within the world the pushes are not held in the walking box.
  trees = {Tree{8960, 6995, 1, 1, 0, 1}};
  player->x = 8970;
  player->y = 6970;
  pushHeroOut();
  double d = std::hypot(10.0, 5.0);
  EXPECT_DOUBLE_EQ(player->x, 8970 + 10 * (22 - d) / d);
  EXPECT_DOUBLE_EQ(player->y, 6970 - 5 * (22 - d) / d);
  EXPECT_GT(player->x, 8970);
}
