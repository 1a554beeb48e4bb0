/*
 * Checks how weather kinds follow one another, how weather slows walking and how particles move,
 * down to the number of random draws each step uses. The state is global: weatherIs overwrites the
 * whole current weather, the fixture places the hero, and the random state is noted or set before
 * a step so that its draws can be counted or replayed. To force a certain draw, the tests compute
 * the generator state that precedes it. Exact counts matter because one draw more or less shifts
 * every random result that follows.
 */
#include "world/weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/rng_back.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/clock.h"
#include "world/random.h"
#include "world/state.h"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr double TWO_TO_52 = 4503599627370496.0;

// The draw (in 2^-52 units) nearest below a threshold, and the first one at or above it.
uint64_t drawBelow(double threshold) { return uint64_t(std::ceil(threshold * TWO_TO_52)) - 1; }
uint64_t drawAtOrAbove(double threshold) { return uint64_t(std::ceil(threshold * TWO_TO_52)); }

// A state from which the draw after `before` more draws returns k / 2^52.
uint64_t stateWithLaterDraw(uint64_t k, int before) {
  uint64_t s = rngback::stateBeforeDraw(k);
  for (int i = 0; i < before; i++) s = rngback::previousState(s);
  return s;
}

// The weather runs for the host and solo player; each case sets the whole state.
void weatherIs(const char* kind, double amount, double timer, double duration, const char* pending = "") {
  currentWeather = {kind, timer, duration, amount, pending};
}

}  // namespace

TEST(Weather, SwitchedOffItStaysClearAndDrawsNothing) {
  settings.weather = false;
  // Rain with fog pending, and each 20-second update would run past the duration of 10, so a
  // running weather would have to change. The timer staying at 5 shows that time stands still
  // while the setting is off.
  weatherIs("rain", 0.8, 5, 10, "fog");
  uint64_t before = rngState;
  for (int i = 0; i < 3; i++) updateWeather(20);
  EXPECT_EQ(rngState, before);
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_EQ(currentWeather.amount, 0);
  EXPECT_EQ(currentWeather.pending, "");
  EXPECT_EQ(currentWeather.timer, 5);
  EXPECT_EQ(currentWeather.duration, 10);
  EXPECT_TRUE(stats.seen.empty());
}

TEST(Weather, AFrameOfTwoSecondsOrMoreReachesTheTarget) {
  struct Case {
    const char* kind;
    double amount, dt, reached;
  };
  // The amount closes dt / 2 of the gap to its target, at most all of it; the target is 0 for
  // clear and 1 otherwise. Rain at 0.3 over 1.9 seconds covers 0.95 of the gap: 0.3 + 0.7 * 0.95 =
  // 0.965.
  const Case cases[] = {{"rain", 0.3, 2, 1}, {"fog", 0, 7.5, 1}, {"clear", 0.7, 2, 0}, {"rain", 0.3, 1.9, 0.965}};
  for (const Case& c : cases) {
    weatherIs(c.kind, c.amount, 0, 1000);
    updateWeather(c.dt);
    EXPECT_NEAR(currentWeather.amount, c.reached, 1e-12) << c.kind << " " << c.dt;
    EXPECT_EQ(currentWeather.kind, c.kind);
  }
}

TEST(Weather, OnlyAKindAboveSixTenthsCountsAsSeenAndNeverClear) {
  struct Case {
    const char* kind;
    double amount;
    bool seen;
  };
  // A frame of no time leaves the amount where it is.
  const Case cases[] = {{"rain", 0.6, false}, {"rain", 0.6000001, true}, {"clear", 0.95, false}, {"fog", 1, true}};
  for (const Case& c : cases) {
    stats.seen.clear();
    weatherIs(c.kind, c.amount, 0, 1000);
    updateWeather(0);
    EXPECT_EQ(stats.seen.count(c.kind), c.seen ? 1u : 0u) << c.kind << " " << c.amount;
  }
}

TEST(Weather, AShortWindThatNeverPassesSixTenthsIsNotSeen) {
  stats.seen.clear();
  // The wind lasts one second. Closing 1/120 of the gap in each of 60 frames brings the amount to
  // about 0.4, between the two limits checked below. The loop's cap makes a wind that never ends
  // fail instead of hang.
  weatherIs("wind", 0, 0, 1);
  double highest = 0;
  for (int i = 0; i < 600 && currentWeather.kind == "wind"; i++) {
    updateWeather(FRAME);
    highest = std::max(highest, currentWeather.amount);
  }
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_GT(highest, 0.3);
  EXPECT_TRUE(stats.seen.empty());
}

TEST(Weather, AfterClearTheNextKindAndItsDurationAreDrawnInOneFrame) {
  struct Case {
    int area;
    uint64_t draw;
    const char* next;
  };
  // The first draw picks the kind: fog below the area's fog share (0.5 in the swamp, 0.25 in the
  // other two named areas), rain for the next 0.4, wind above that. Each boundary is tried from
  // both sides.
  const Case cases[] = {
      {MISTY_SWAMP, drawBelow(0.5), "fog"},   {MISTY_SWAMP, drawAtOrAbove(0.5), "rain"},
      {MISTY_SWAMP, drawBelow(0.5 + 0.4), "rain"},  {MISTY_SWAMP, drawAtOrAbove(0.5 + 0.4), "wind"},
      {HOME_AREA, drawBelow(0.25), "fog"},    {HOME_AREA, drawAtOrAbove(0.25), "rain"},
      {FROSTY_PEAKS, drawBelow(0.25 + 0.4), "rain"}, {FROSTY_PEAKS, drawAtOrAbove(0.25 + 0.4), "wind"},
      {0, 0, "fog"},
  };
  for (const Case& c : cases) {
    currentArea = c.area;
    // One frame takes the timer from 89.99 past 90, and 0.01 is already below the 0.04 at which
    // the next kind may start, so choosing and starting fall into the same update.
    weatherIs("clear", 0.01, 89.99, 90);
    uint64_t start = rngback::stateBeforeDraw(c.draw);
    rngState = start;
    updateWeather(FRAME);
    EXPECT_EQ(currentWeather.kind, c.next) << c.area << " " << c.draw;
    EXPECT_EQ(currentWeather.pending, "");
    EXPECT_EQ(currentWeather.timer, 0);
    EXPECT_EQ(rngback::drawsBetween(start, rngState), 2);
    double r = rngback::lastDrawFrom(rngState);
    // The second draw gives 60 to 150 whole seconds, as r stays below 1. For r = 0.5, floor(45.5)
    // makes it 105.
    EXPECT_EQ(currentWeather.duration, 60 + std::floor(r * 91));
  }
}

TEST(Weather, ClearWaitsWhileItsAmountIsStillFading) {
  weatherIs("clear", 0.5, 100, 90);
  uint64_t start = rngState;
  updateWeather(FRAME);
  // The next kind is chosen but waits until the clear sky has faded below 0.04.
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 1);
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_NE(currentWeather.pending, "");
}

TEST(Weather, AnEndingWeatherFadesOutBeforeClearBeginsWithOneDraw) {
  weatherIs("rain", 1, 59.99, 60);
  uint64_t start = rngState;
  int frames = 0;
  while (currentWeather.kind == "rain" && frames < 10000) {
    updateWeather(FRAME);
    frames++;
    if (currentWeather.kind == "rain") {
      EXPECT_EQ(currentWeather.pending, "clear");
      EXPECT_GE(currentWeather.amount, 0.04);
    }
  }
  EXPECT_GT(frames, 300);  // several seconds of fading
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_LT(currentWeather.amount, 0.04);
  // Clear follows the rain without a draw for its kind, so the single draw is its duration, 90 to
  // 240 seconds.
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 1);
  double r = rngback::lastDrawFrom(rngState);
  EXPECT_EQ(currentWeather.duration, 90 + std::floor(r * 151));
}

TEST(Weather, WalkingSlowsInTheSwampUnlessBlueTeaAndInTheRain) {
  struct Case {
    int area;
    const char* kind;
    double amount;
    bool blueTea;
    double factor;
  };
  // The factors multiply: 0.88 for the swamp, and 1 - 0.08 * amount for rain, so half-strength
  // rain gives 0.96. Blue tea lifts only the swamp's share; rain still slows the walker.
  const Case cases[] = {
      {MISTY_SWAMP, "rain", 1, false, 0.88 * 0.92}, {MISTY_SWAMP, "clear", 0, true, 1},
      {MISTY_SWAMP, "rain", 1, true, 0.92},         {MISTY_SWAMP, "fog", 1, false, 0.88},
      {HOME_AREA, "rain", 0.5, false, 0.96},        {HOME_AREA, "wind", 1, false, 1},
  };
  timeOfDay = {"day", 100, 1};
  for (const Case& c : cases) {
    currentArea = c.area;
    weatherIs(c.kind, c.amount, 0, 1000);
    blueTeaEnd = c.blueTea ? worldClock() + 600 : 0;
    EXPECT_DOUBLE_EQ(walkSpeedFactor(), c.factor) << c.area << " " << c.kind << " " << c.blueTea;
  }
}

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fireflies are placed and measured relative to the hero, so one has to exist before the first
    // update. Area 1 also decides the look the new motes are expected to have.
    player.emplace();
    player->x = 3000;
    player->y = 2000;
    currentArea = 1;
  }
};

TEST_F(Particles, TheFirstUpdateCreatesTheListsAndPlacesEveryFireflyAroundTheHero) {
  uint64_t start = rngState;
  // A screen wide and tall enough that no mote leaves it in the first frame.
  updateParticles(FRAME, 1100, 800);
  ASSERT_EQ(fireflySwarm.size(), 26u);
  ASSERT_EQ(motes.size(), 70u);
  ASSERT_EQ(weatherDrops.size(), 170u);
  ASSERT_EQ(fogBanks.size(), 9u);
  // Fireflies 3 each to create and 3 to place, motes 2 + 6, drops 3, fog banks 4.
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 26 * 3 + 70 * 8 + 170 * 3 + 9 * 4 + 26 * 3);
  for (const Firefly& fly : fireflySwarm) {
    EXPECT_FALSE(fly.needsPlace);
    double d = distanceBetween(fly.x, fly.y, player->x, player->y);
    // Placing puts a firefly 80 to 560 from the hero. The slack of one covers movement in the same
    // frame, under half a unit at speeds below 28.
    EXPECT_GT(d, 80 - 1);
    EXPECT_LT(d, 560 + 1);
    EXPECT_GE(fly.speed, 14);
    EXPECT_LT(fly.speed, 28);
  }
  for (const Mote& mote : motes) EXPECT_EQ(mote.kind, 1);
  for (const WeatherDrop& drop : weatherDrops) {
    EXPECT_GE(drop.depth, 0.7);
    EXPECT_LT(drop.depth, 1.3);
  }
  for (const FogBank& bank : fogBanks) {
    EXPECT_GE(bank.size, 160);
    EXPECT_LT(bank.size, 300);
  }
}

TEST_F(Particles, AFireflyCostsOneDrawAFrameAndThreeWhenItStraysTooFar) {
  updateParticles(FRAME, 1100, 800);
  uint64_t start = rngState;
  updateParticles(FRAME, 1100, 800);
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 26);

  // The two fireflies stand on either side of the limit of 650, further from it than one frame's
  // flight. The fourth index is placed anew, three draws in place of one, which explains the extra
  // two; the ninth stays where it is.
  fireflySwarm[4].x = player->x + 651;
  fireflySwarm[4].y = player->y;
  fireflySwarm[9].x = player->x + 649;
  fireflySwarm[9].y = player->y;
  start = rngState;
  updateParticles(FRAME, 1100, 800);
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 26 + 2);
  EXPECT_LT(distanceBetween(fireflySwarm[4].x, fireflySwarm[4].y, player->x, player->y), 561);
  EXPECT_GT(fireflySwarm[9].x, player->x + 640);
}

TEST_F(Particles, AMoteResetToARisingLookComesBackFromBelow) {
  updateParticles(FRAME, 800, 600);
  currentArea = MISTY_SWAMP;
  struct Case {
    uint64_t fallDraw;  // r5 of the reset, in 2^-52 units
    double y;
  };
  // Spores fall at -4 + 10 r5: a draw of 1/4 rises, one of 1/2 sinks.
  for (Case c : {Case{uint64_t(1) << 50, 610}, Case{uint64_t(1) << 51, -10}}) {
    for (Mote& m : motes) {
      // All motes are put at rest well inside the screen, so that the one changed below is the
      // only one to reset.
      m = Mote{};
      m.x = 100;
      m.y = 300;
    }
    Mote& leaving = motes[0];
    leaving.y = 611.9;
    leaving.fall = 60;
    // The fireflies draw 26 times first; the reset draws r5 fifth.
    rngState = stateWithLaterDraw(c.fallDraw, 26 + 4);
    updateParticles(FRAME, 800, 600);
    EXPECT_EQ(leaving.kind, MISTY_SWAMP);
    // The mote leaves through the bottom in both cases, but its new fall decides where it returns:
    // -1.5 rises from 610, just below the screen, and 1 sinks from -10, just above it.
    EXPECT_EQ(leaving.y, c.y);
    EXPECT_GE(leaving.x, 0);
    EXPECT_LT(leaving.x, 800);
    EXPECT_EQ(leaving.fall < 0, c.y > 600);
  }
}

TEST_F(Particles, AMotePastTheRightEdgeReentersOnTheLeft) {
  updateParticles(FRAME, 800, 600);
  for (Mote& m : motes) {
    m = Mote{};
    m.x = 100;
    m.y = 300;
  }
  motes[0].x = 811.99;
  motes[0].drift = 60;
  motes[1].x = 811.99;
  motes[1].drift = 60;
  motes[1].y = 611.99;
  motes[1].fall = 60;
  motes[2].spin = 6;
  uint64_t start = rngState;
  updateParticles(FRAME, 800, 600);
  // Two resets of seven draws: six for the look and one for the height at which the mote
  // re-enters. Mote 1 crosses the right and lower edges in one frame, yet resets once and is
  // treated as leaving on the right.
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 26 + 2 * 7);
  for (int i : {0, 1}) {
    EXPECT_EQ(motes[size_t(i)].x, -10) << i;
    EXPECT_GE(motes[size_t(i)].y, 0) << i;
    EXPECT_LT(motes[size_t(i)].y, 600) << i;
    EXPECT_EQ(motes[size_t(i)].kind, 1) << i;
  }
  // Calm weather still blows the motes along at 0.12 * 70 units per second.
  EXPECT_DOUBLE_EQ(motes[2].x, 100 + 0.12 * 70 * FRAME);
  EXPECT_DOUBLE_EQ(motes[2].rot, 6 * FRAME);
}

TEST(Motes, EveryLookMakesSixDrawsAndMovesByItsRow) {
  struct Row {
    int look, row;
  };
  // Each row holds a base and a span for drift, fall and size. Row 1 gives a drift from 10 to 25,
  // a fall from 25 to 45 and a size from 3 to 4.5. Only row 4 has a negative fall base, so only
  // its motes can rise.
  const double rows[6][6] = {{}, {10, 15, 25, 20, 3, 1.5}, {8, 14, 18, 14, 2.5, 1}, {10, 20, 35, 20, 4, 1.5},
                             {3, 5, -4, 10, 1.5, 1}, {5, 10, 30, 20, 1.5, 1.5}};
  // Looks 0 and 9 have no row of their own and move by row 5, but the mote keeps the number it was
  // given.
  for (Row r : {Row{1, 1}, Row{2, 2}, Row{3, 3}, Row{4, 4}, Row{5, 5}, Row{0, 5}, Row{9, 5}}) {
    uint64_t start = rngState;
    std::vector<double> draws;
    // The six draws are recorded and the state is put back, so resetMote receives the same
    // numbers. The exact comparisons below therefore fix which draw feeds which member, not just
    // the ranges.
    for (int i = 0; i < 6; i++) draws.push_back(randomUnit());
    rngState = start;
    Mote mote;
    resetMote(mote, r.look);
    EXPECT_EQ(rngback::drawsBetween(start, rngState), 6);
    const double* m = rows[r.row];
    EXPECT_EQ(mote.kind, r.look);
    EXPECT_EQ(mote.rot, draws[0] * 6.28);
    EXPECT_EQ(mote.spin, (draws[1] - 0.5) * 4);
    EXPECT_EQ(mote.phase, draws[2] * 6.28);
    EXPECT_EQ(mote.drift, m[0] + draws[3] * m[1]) << r.look;
    EXPECT_EQ(mote.fall, m[2] + draws[4] * m[3]) << r.look;
    EXPECT_EQ(mote.size, m[4] + draws[5] * m[5]) << r.look;
  }
}
