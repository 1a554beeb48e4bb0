// The world view and the screens under a real 800 by 600 window (one virtual unit per
// pixel): the camera, culling, what the layers show, the night canvas, the dispatch by
// state, and that drawing touches neither the game state nor the generator.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/replay/dumps.h"
#include "runtime/lg/text.h"
#include "tests/world_window.h"
#include "view/menu_layout.h"
#include "view/menu_screens.h"
#include "view/screens.h"
#include "view/world_view.h"
#include "world/backpack.h"
#include "world/cap_colours.h"
#include "world/places.h"
#include "world/story.h"
#include "world/weather.h"

namespace {

class WorldView : public WorldWindowTest {};

std::shared_ptr<Item> placeItem(const std::string& kind, double x, double y, double q, bool hidden) {
  auto item = std::make_shared<Item>();
  item->kind = kind;
  item->x = x;
  item->y = y;
  item->q = q;
  item->hidden = hidden;
  worldItems.push_back(item);
  return item;
}

}  // namespace

TEST_F(WorldView, CameraCentresOnTheHeroAndStopsAtTheWorldsEdges) {
  struct Case {
    double x, y, cameraX, cameraY;
  };
  for (Case c : {Case{4500, 3640, 4100, 3340}, Case{100, 100, 0, 0}, Case{8990, 6990, 8200, 6400}}) {
    player->x = c.x;
    player->y = c.y;
    frame();
    EXPECT_EQ(cameraX, c.cameraX) << c.x;
    EXPECT_EQ(cameraY, c.cameraY) << c.y;
  }
}

TEST_F(WorldView, OnScreenTestIsStrictOnEveryEdge) {
  player->x = 4500;
  player->y = 3640;
  frame();
  EXPECT_TRUE(isOnScreen(4100, 3340, 1));
  EXPECT_FALSE(isOnScreen(4100, 3340, 0));
  EXPECT_FALSE(isOnScreen(4900 + 80, 3500, 80));
  EXPECT_TRUE(isOnScreen(4900 + 79.5, 3500, 80));
  EXPECT_FALSE(isOnScreen(4500, 3940 + 10, 10));
}

TEST_F(WorldView, DrawingEveryStateChangesNoStateAndDrawsNothingFromTheGenerator) {
  // A busy night: rain, fireflies, motes, a blue flower, hidden items near the hero.
  timeOfDay.phase = "night";
  timeOfDay.t = 100;
  lanternOn = true;
  currentWeather.kind = "rain";
  currentWeather.amount = 0.8;
  fireflySwarm.assign(26, Firefly{4500, 3600, 0, 20, 1, false});
  motes.assign(70, Mote{100, 100, 0.5, 1, 4, 10, 20, 3, 2});
  weatherDrops.assign(170, WeatherDrop{500, 300, 1});
  fogBanks.assign(9, FogBank{300, 200, 10, 200});
  placeItem("tea", 4560, 3600, 100, false)->blue = true;
  placeItem("coffee", 4520, 3660, 97, true);
  storyOverlay = StoryOverlay{{"Once upon a time.", "The end."}, 2, "play"};
  pauseReturnState = "result";
  for (std::string state : {"play", "paused", "sleep", "result", "book", "pack", "vezuv", "menu", "howto", "story",
                            "ach", "coop", "shop", "settings", "coopfind", "unknown"}) {
    gameState = state;
    std::string before = worldDumpText();
    uint64_t rng = rngState;
    frame();
    EXPECT_EQ(rngState, rng) << state;
    EXPECT_EQ(worldDumpText(), before) << state;
    EXPECT_EQ(gameState, state);
  }
}

TEST_F(WorldView, FullScreenStatesDrawNoWorldAndEveryOtherStateDoes) {
  for (std::string state : {"ach", "menu", "coop", "shop", "howto", "story", "settings", "coopfind"}) {
    EXPECT_NE(fullScreenFor(state), nullptr) << state;
    gameState = state;
    cameraX = -1;
    frame();
    EXPECT_EQ(cameraX, -1) << state;
  }
  for (std::string state : {"play", "paused", "sleep", "result", "book", "pack", "vezuv", "no such state"}) {
    EXPECT_EQ(fullScreenFor(state), nullptr) << state;
    gameState = state;
    cameraX = -1;
    frame();
    EXPECT_EQ(cameraX, 4100) << state;
  }
}

TEST_F(WorldView, AHiddenItemShowsOnlyWithin110AndItsLabelOnlyWithin45) {
  clearTheGround();
  player->x = 4500;
  player->y = 3640;
  lg::Screenshot bare = frame();
  // The hero stands at the screen point (400, 300); the camera is at (4100, 3340).
  struct Case {
    double dx;
    bool shown, labelled;
  };
  for (Case c : {Case{111, false, false}, Case{100, true, false}, Case{46, true, false}, Case{44, true, true}}) {
    worldItems.clear();
    placeItem("coffee", 4500 + c.dx, 3640, 97, true);
    lg::Screenshot shot = frame();
    int sx = int(400 + c.dx);
    EXPECT_EQ(differsIn(bare, shot, sx - 30, 300 - 60, sx + 30, 300 + 20), c.shown) << c.dx;
    // The label's line sits 56 above the item, or stacked above what it would stand on
    // there (the hero's cap, the brew station's name); its left end is clear of the wisps.
    EXPECT_EQ(differsIn(bare, shot, sx - 120, 300 - 130, sx - 25, 300 - 40), c.labelled) << c.dx;
  }
}

TEST_F(WorldView, ATreeInFrontOfTheHeroTurnsSeeThrough) {
  clearTheGround();
  player->x = 4500;
  player->y = 3640;
  lg::Screenshot bare = frame();
  // A tree just below the hero's feet covers the hero with its crown.
  trees.push_back(Tree{4500, 3660, 1, 1, 0.5, 1});
  lg::Screenshot covered = frame();
  // The hero's cap shows through the faded crown, so the picture is neither the bare
  // ground nor a solid crown colour there.
  std::array<int, 3> cap = pixelAt(bare, 400, 300 - 30);
  std::array<int, 3> through = pixelAt(covered, 400, 300 - 30);
  EXPECT_NE(cap, through);
  trees[0].x = 4500 + 60;  // beside the hero: the crown stays solid
  lg::Screenshot beside = frame();
  EXPECT_EQ(pixelAt(beside, 400, 300 - 30), cap);
}

TEST_F(WorldView, NightDarknessClearsTheCanvasToTheDarkSettingAndDaylightLeavesItAlone) {
  clearTheGround();
  player->x = 1000;  // far from every fixed light
  player->y = 1000;
  settings.dark = 0.3;
  timeOfDay.phase = "night";
  timeOfDay.t = 100;
  frame();
  lg::setCanvas(sceneCanvas);
  std::array<int, 3> dark = pixelAt(lg::captureScreen(), 5, 5);
  lg::setCanvas(nullptr);
  // (1 - 0.965 * 0.3, 1 - 0.955 * 0.3, 1 - 0.89 * 0.3) = (0.7105, 0.7135, 0.733)
  EXPECT_NEAR(dark[0], 0.7105 * 255, 1);
  EXPECT_NEAR(dark[1], 0.7135 * 255, 1);
  EXPECT_NEAR(dark[2], 0.733 * 255, 1);

  lg::setCanvas(sceneCanvas);
  lg::clear(0, 1, 0, 1);
  lg::setCanvas(nullptr);
  timeOfDay.phase = "day";
  timeOfDay.t = 100;
  frame();
  lg::setCanvas(sceneCanvas);
  EXPECT_EQ(pixelAt(lg::captureScreen(), 5, 5), (std::array<int, 3>{0, 255, 0}));
  lg::setCanvas(nullptr);
}

TEST_F(WorldView, FireflyLightsFollowTheSettingAndCircleHiddenItems) {
  clearTheGround();
  player->x = 4500;
  player->y = 3640;
  timeOfDay.phase = "night";
  timeOfDay.t = 100;
  fireflySwarm.assign(3, Firefly{4600, 3600, 0, 20, 1.5, false});
  fireflySwarm.push_back(Firefly{4500 + 441, 3600, 0, 20, 1, false});  // outside the view widened by 40
  placeItem("coffee", 4500 + 300, 3640, 97, true);
  placeItem("coffee", 4500 + 460, 3640, 97, true);  // too far for lights
  frame();
  ASSERT_EQ(fireflyLights.size(), 3u + 4u);
  EXPECT_EQ(fireflyLights[0].alpha, 1);
  EXPECT_EQ(fireflyLights[0].phase, 1.5);
  EXPECT_DOUBLE_EQ(fireflyLights[3].alpha, 1);  // (450 - 300) / 150
  EXPECT_EQ(fireflyLights[6].phase, 8);

  currentWeather.kind = "rain";
  currentWeather.amount = 1;
  frame();
  EXPECT_NEAR(fireflyLights[0].alpha, 0.15, 1e-12);

  settings.fireflies = false;
  frame();
  EXPECT_TRUE(fireflyLights.empty());
  timeOfDay.phase = "day";
  settings.fireflies = true;
  frame();
  EXPECT_TRUE(fireflyLights.empty());
}

TEST_F(WorldView, TheTitleRowsAreDrawnOnTheHitTestRectangles) {
  gameState = "menu";
  lg::Screenshot shot = frame();
  // Row 1 is lit in the menu blue (colour bytes truncate); the margin left of the rows is not.
  EXPECT_EQ(pixelAt(shot, 295, 300), (std::array<int, 3>{43, 96, 219}));
  EXPECT_NE(pixelAt(shot, 285, 300), (std::array<int, 3>{43, 96, 219}));
}

TEST(MenuScreens, HowToHasFourteenLinesWithTwoBlanksAndTheStoryFooterCountsPages) {
  EXPECT_EQ(HOWTO_LINES.size(), 14u);
  EXPECT_TRUE(HOWTO_LINES[2].empty());
  EXPECT_TRUE(HOWTO_LINES[6].empty());
  EXPECT_EQ(storyFooter(1, 1), "1 / 1   |   Enter or click to continue   |   Esc to skip");
  EXPECT_EQ(storyFooter(2, 4), "2 / 4   |   Enter or click to continue   |   Esc to skip");
}

TEST(WeatherAndCap, WindStrengthNeverFallsBelowTheCalmAndTheCapFollowsAWholeColourSetting) {
  struct Wind {
    const char* kind;
    double amount, strength;
  };
  for (Wind w : {Wind{"clear", 0.9, 0.12}, Wind{"wind", 0.05, 0.12}, Wind{"wind", 0.7, 0.7}, Wind{"rain", 1, 0.12}}) {
    currentWeather.kind = w.kind;
    currentWeather.amount = w.amount;
    EXPECT_EQ(windStrength(), w.strength) << w.kind << " " << w.amount;
  }
  for (double c : {2.5, 0.0, 6.0, -1.0}) {
    settings.color = c;
    EXPECT_EQ(currentCapColours(), CAP_COLOURS[1]) << c;
  }
  settings.color = 3;
  EXPECT_EQ(currentCapColours(), CAP_COLOURS[3]);
  EXPECT_EQ(currentCapColourIndex(), 3);
}

TEST_F(WorldView, DamagedQualitiesAndShadesStillDrawAFrame) {
  // A damaged save can carry any number. The frame must still finish (a huge quality once
  // meant millions of aroma wisps) and draw the item and the bush; the sanitizer build
  // checks that no conversion leaves its range.
  player->x = 4500;
  player->y = 3640;
  clearTheGround();
  lg::Screenshot empty = frame();
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double bad : {1e9, -1e9, 1e300, inf, -inf, nan}) {
    clearTheGround();
    placeItem("coffee", 4450, 3600, bad, false);
    bushes.push_back({4560, 3600, 1.2, 4, bad, 1, 0});
    lg::Screenshot damaged = frame();
    EXPECT_TRUE(differsIn(damaged, empty, 320, 220, 380, 280)) << "item, " << bad;
    EXPECT_TRUE(differsIn(damaged, empty, 420, 220, 500, 280)) << "bush, " << bad;
  }
}

namespace {

const std::array<int, 3> WHITE{255, 255, 255};
constexpr int DARK_ROW_CENTRE = 112 + 36 * 3 + 16;

// Pixels of the band of rows y0..y1 that are the status line's red.
int redPixels(const lg::Screenshot& shot, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++) {
    for (int x = 0; x < shot.width; x++) {
      auto [r, g, b] = pixelAt(shot, x, y);
      if (r > 200 && g < 160 && b < 160) n++;
    }
  }
  return n;
}

}  // namespace

TEST_F(WorldView, TheDarknessKnobRunsFrom420At30PercentTo670AtFull) {
  gameState = "settings";
  settings.dark = 0.3;
  lg::Screenshot low = frame();
  EXPECT_EQ(pixelAt(low, 420, DARK_ROW_CENTRE), WHITE);
  // No fill to the right of the knob: the dark track shows.
  auto track = pixelAt(low, 440, DARK_ROW_CENTRE);
  EXPECT_LT(track[0], 60) << "the yellow fill starts past the minimum";
  settings.dark = 1;
  lg::Screenshot full = frame();
  EXPECT_EQ(pixelAt(full, 670, DARK_ROW_CENTRE), WHITE);
  EXPECT_NE(pixelAt(full, 420, DARK_ROW_CENTRE), WHITE);
  EXPECT_GT(pixelAt(full, 500, DARK_ROW_CENTRE)[0], 240) << "the fill runs along the whole track";
}

TEST_F(WorldView, TheNoticeHidesTheNameHintAndTheFailedSave) {
  gameState = "settings";
  lastSaveFailed = true;
  lg::Screenshot failed = frame();
  EXPECT_GT(redPixels(failed, 90, 112), 50) << "LAST SAVE FAILED! shows";
  editingName = true;
  nameEditOpenedAt = playClock;
  lg::Screenshot editing = frame();
  EXPECT_EQ(redPixels(editing, 90, 112), 0) << "the name hint replaces it";
  EXPECT_TRUE(differsIn(editing, failed, 0, 90, 800, 112));
  settingsNotice = "Everything was erased. Fresh start!";
  lg::Screenshot withNotice = frame();
  editingName = false;
  lastSaveFailed = false;
  lg::Screenshot noticeOnly = frame();
  EXPECT_FALSE(differsIn(withNotice, noticeOnly, 0, 90, 800, 112));
  EXPECT_TRUE(differsIn(withNotice, editing, 0, 90, 800, 112));
}

TEST_F(WorldView, ProfileValuesOutOfRangeStillDrawTheSettings) {
  // Finite values load unchecked; the screen draws them as they are.
  gameState = "settings";
  lg::Screenshot usual = frame();
  settings.master = 1e300;
  settings.sfx = -1e300;
  settings.amb = 5;
  settings.dark = 0;
  settings.color = 1e300;
  lg::Screenshot odd = frame();
  EXPECT_TRUE(differsIn(odd, usual, 420, 112, 720, 256));
}

TEST_F(WorldView, AnEmptyBackpackShowsNineEmptySlots) {
  gameState = "pack";
  backpack.clear();
  lg::Screenshot empty = frame();
  backpack.push_back(std::make_shared<Item>(Item{"coffee", 0, 0, 50}));
  lg::Screenshot one = frame();
  for (int i = 1; i <= 9; i++) {
    Rect slot = backpackSlotRect(i);
    int x = int(slot.x), y = int(slot.y);
    // The faint "empty" stands on the slot's middle line; the margins are bare.
    auto bare = pixelAt(empty, x + 8, y + 60);
    bool written = false;
    for (int px = x + 60; px < x + 145; px++) written = written || pixelAt(empty, px, y + 60) != bare;
    EXPECT_TRUE(written) << i;
    EXPECT_EQ(differsIn(empty, one, x + 8, y + 8, x + 197, y + 116), i == 1) << i;
  }
}

namespace {

// The pixels a white line of the size-14 font fills wholly when it is drawn alone, centred
// in width w at the world point (x, y), seen by the camera of the last frame.
std::vector<std::pair<int, int>> wholeTextPixels(const std::string& text, double x, double y, double w) {
  lg::resetTransform();
  lg::clear(0, 0, 0, 1);
  lg::translate(float(-std::floor(cameraX)), float(-std::floor(cameraY)));
  useUiFont(14);
  lg::setColor(1, 1, 1, 1);
  lg::printWrapped(text, x, y, w, 1);
  lg::endFrame();
  lg::Screenshot alone = lg::captureScreen();
  std::vector<std::pair<int, int>> pixels;
  for (int py = 0; py < alone.height; py++) {
    for (int px = 0; px < alone.width; px++) {
      if (pixelAt(alone, px, py) == (std::array<int, 3>{255, 255, 255})) pixels.emplace_back(px, py);
    }
  }
  return pixels;
}

}  // namespace

// The hero walks up to each thing from above and stands on its words; they stay whole.
TEST_F(WorldView, WhatThePlayerReadsIsDrawnOverTheHero) {
  clearTheGround();
  std::shared_ptr<Item> flower = placeItem("tea", 3000, 4000, 40, false);
  struct Case {
    const char* what;
    double heroX, heroY;
    std::string text;
    double x, y, w;  // where the text is centred, in world units
  };
  const Case cases[] = {
      {"stall prompt", SHOPKEEPER_TALK_POINT.x, SHOPKEEPER_TALK_POINT.y, "Uncle Vezuv  [E]", 1350, 3552, 200},
      {"brew station", 4500, 3570, "BREW STATION", 4430, 3548, 140},
      {"item label", 3000, 3960, std::string(itemDisplayName(*flower)) + "  Q40  [E]", 2880, 3944, 240},
      {"berry prompt", 2600, 3950, "Berries  [E]", 2500, 3936, 200},
  };
  bushes.push_back(Bush{2600, 4000, 1, 4, 0.5, 1, 0});
  for (const Case& c : cases) {
    player->x = c.heroX;
    player->y = c.heroY;
    player->facing = "down";
    lg::Screenshot shot = frame();
    std::vector<std::pair<int, int>> pixels = wholeTextPixels(c.text, c.x, c.y, c.w);
    ASSERT_GT(pixels.size(), 50u) << c.what;
    size_t covered = 0;
    for (auto [x, y] : pixels) covered += pixelAt(shot, x, y) != (std::array<int, 3>{255, 255, 255});
    EXPECT_EQ(covered, 0u) << c.what;
  }
}

// At the talk point the prompt's white letters stand over the hero's pale face; a dark
// plate behind them keeps them readable. The row just above the letters, inside the plate,
// is dark all along the text.
TEST_F(WorldView, TheStallPromptStandsOnADarkPlateOverTheHero) {
  clearTheGround();
  player->x = SHOPKEEPER_TALK_POINT.x;
  player->y = SHOPKEEPER_TALK_POINT.y;
  player->facing = "down";
  lg::Screenshot shot = frame();
  std::vector<std::pair<int, int>> pixels = wholeTextPixels("Uncle Vezuv  [E]", 1350, 3552, 200);
  ASSERT_GT(pixels.size(), 50u);
  int left = pixels.front().first, right = left, top = pixels.front().second;
  for (auto [x, y] : pixels) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
  }
  for (int x = left; x <= right; x++) {
    std::array<int, 3> p = pixelAt(shot, x, top - 2);
    EXPECT_LT(std::max({p[0], p[1], p[2]}), 128) << "at " << x;
  }
}
