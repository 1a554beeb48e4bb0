// Where labels stand when several want one place: each moves the least its allowance lets
// it to stay clear of the fixed places and of the labels placed before it, inside the view,
// and gives way when that is not enough, however many come after.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "view/label_placement.h"

namespace {

constexpr Rect VIEW{1000, 2000, 800, 600};
constexpr double H = 20;
constexpr double STEP = H + LABEL_GAP;
constexpr Allowance ONE_UP_HALF_DOWN{STEP, STEP / 2};

Rect at(double x, double y, double w = 100) { return {x, y, w, H}; }

TEST(LabelPlacement, AFreeLabelStaysAtHome) {
  beginPlacing(VIEW);
  EXPECT_EQ(placeRoom(at(1300, 2300), ONE_UP_HALF_DOWN, {}), 0.0);
  // Beside it, not meeting it, another stays too.
  EXPECT_EQ(placeRoom(at(1400 + LABEL_GAP, 2300), ONE_UP_HALF_DOWN, {}), 0.0);
}

// A thousand labels on one spot: one at home, one a step up, and every other gives way
// rather than climbing away from what it names.
TEST(LabelPlacement, APileOnOneSpotKeepsTwoAndTheRestGiveWay) {
  beginPlacing(VIEW);
  std::vector<std::optional<double>> moves;
  for (int i = 0; i < 1000; i++) moves.push_back(placeRoom(at(1300, 2300), ONE_UP_HALF_DOWN, {}));
  EXPECT_EQ(moves[0], 0.0);
  EXPECT_EQ(moves[1], -STEP);
  for (size_t i = 2; i < moves.size(); i++) EXPECT_FALSE(moves[i]) << i;
  // With a full step down allowed, a third fits under the first.
  EXPECT_EQ(placeRoom(at(1300, 2300), {STEP, STEP}, {}), STEP);
}

TEST(LabelPlacement, ALabelMovesTheLeastThatClearsWhatItMeets) {
  struct Case {
    const char* what;
    Rect placedFirst;
    Rect room;
    std::optional<double> move;
  };
  const Case cases[] = {
      {"overlapping its top by 5 moves down", at(1300, 2280), at(1320, 2295), 5 + LABEL_GAP},
      {"overlapping its bottom by 5 moves up", at(1300, 2320), at(1320, 2305), -(5 + LABEL_GAP)},
      {"on the same row moves a step up", at(1300, 2300), at(1350, 2300), -STEP},
      {"too far down to clear within half a step gives way", at(1300, 2290), at(1320, 2300), std::nullopt},
  };
  for (const Case& c : cases) {
    beginPlacing(VIEW);
    ASSERT_EQ(placeRoom(c.placedFirst, ONE_UP_HALF_DOWN, {}), 0.0) << c.what;
    EXPECT_EQ(placeRoom(c.room, ONE_UP_HALF_DOWN, {}), c.move) << c.what;
  }
}

// A fixed place, or the one more place a label is asked to keep off, may touch it; it moves
// off either as it would off a label, without the gap.
TEST(LabelPlacement, FixedPlacesAndTheOneMorePlaceMayTouch) {
  beginPlacing(VIEW);
  keepClearOf({1000, 2000, 800, 48});
  EXPECT_EQ(placeRoom(at(1300, 2048), ONE_UP_HALF_DOWN, {}), 0.0);
  EXPECT_EQ(placeRoom(at(1500, 2040), ONE_UP_HALF_DOWN, {}), 8.0);
  // Deeper under it than half a step, it gives way.
  EXPECT_FALSE(placeRoom(at(1650, 2030), ONE_UP_HALF_DOWN, {}));

  Rect cap{1300, 2400, 88, 50};
  EXPECT_EQ(placeRoom(at(1300, 2380), ONE_UP_HALF_DOWN, {&cap, 1}), 0.0);
  EXPECT_EQ(placeRoom(at(1250, 2410), ONE_UP_HALF_DOWN, {&cap, 1}), std::nullopt);
  EXPECT_EQ(placeRoom(at(1250, 2410), ONE_UP_HALF_DOWN, {}), 0.0);
}

TEST(LabelPlacement, ALabelStaysInsideTheView) {
  beginPlacing(VIEW);
  // Partly off a side: the caller moves it in first; here it has no place.
  EXPECT_FALSE(placeRoom(at(950, 2300), ONE_UP_HALF_DOWN, {}));
  // Hanging over the bottom edge by less than half a step, it moves up into the view.
  EXPECT_EQ(placeRoom(at(1300, 2585), ONE_UP_HALF_DOWN, {}), -5.0);
  // Over the top edge by more than its allowance, it gives way.
  EXPECT_FALSE(placeRoom(at(1300, 2000 - STEP - 1), ONE_UP_HALF_DOWN, {}));
}

// Each frame begins with nothing placed.
TEST(LabelPlacement, BeginningAgainForgetsTheLastFrame) {
  beginPlacing(VIEW);
  keepClearOf(at(1300, 2300));
  ASSERT_EQ(placeRoom(at(1300, 2300 + H), ONE_UP_HALF_DOWN, {}), 0.0);
  beginPlacing(VIEW);
  EXPECT_EQ(placeRoom(at(1300, 2300), ONE_UP_HALF_DOWN, {}), 0.0);
  EXPECT_EQ(placeRoom(at(1300, 2300 + H + LABEL_GAP), ONE_UP_HALF_DOWN, {}), 0.0);
}

}  // namespace
