/*
 * Steps the game's clocks and timers through updateFrame and reads the results from the global
 * state it changes. A test picks a screen with gameState, sets the timers it is about, then
 * advances by whole frames or by one large step to land just before, on or past a limit. Globals a
 * test doesn't set are expected to hold their starting values, such as a day clock at 0.
 */
#include "app/update.h"

#include <gtest/gtest.h>

#include "view/messages.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/record_tables.h"
#include "world/shopkeeper.h"
#include "world/sleep.h"
#include "world/state.h"

namespace {

constexpr double FRAME = 1.0 / 60;

// Sets the screen and a fresh player and nothing else: the day clock, timers, toasts and banners
// stay as they were.
void startPlay() {
  gameState = "play";
  player = LocalPlayer{};
}

// The first grid point in the given area, to stand the hero in it.
Place pointInArea(int area) {
  // Scans row by row in steps of 100, so an area narrower than that could be missed; the empty
  // place returned then is not a point in the area.
  for (double y = 100; y < 6900; y += 100) {
    for (double x = 100; x < 8900; x += 100) {
      if (areaAt(x, y) == area) return {x, y};
    }
  }
  return {};
}

void runFrames(int n) {
  for (int i = 0; i < n; i++) updateFrame(FRAME);
}

}  // namespace

TEST(UpdateFrame, DayTurnsToNightAfterSixHundredSecondsOfPlay) {
  startPlay();
  // 35990 frames are 599.83 s, still day; 20 more pass 600 s, and the night's clock has then run
  // only the few frames after the switch.
  runFrames(35990);
  EXPECT_EQ(timeOfDay.phase, "day");
  runFrames(20);
  EXPECT_EQ(timeOfDay.phase, "night");
  EXPECT_LT(timeOfDay.t, 20 * FRAME);
}

TEST(UpdateFrame, OneLargeStepSwitchesOnceAndDropsTheSurplus) {
  startPlay();
  // 1300 s is longer than a day and a night together, yet one call makes one switch: the night
  // starts at 0 and the day number stays 1.
  updateFrame(1300);
  EXPECT_EQ(timeOfDay.phase, "night");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 1);
}

TEST(UpdateFrame, DawnAfterAWakeNightCountsAsOwlAndPutsTheLanternOut) {
  startPlay();
  timeOfDay = {"night", 599.99, 3};
  lanternOn = true;
  updateFrame(FRAME);
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.day, 4);
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_TRUE(stats.owl);
  EXPECT_FALSE(lanternOn);
}

TEST(UpdateFrame, AGuestsOwnDawnOnTheLastDayStaysOnIt) {
  // The host's clock, and with it the guest's, may already stand on the last day.
  coopRole = "guest";
  struct Case {
    const char* state;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"play", "A NEW DAY", "You stayed up all night. Dawn finally breaks!"},
      {"sleep", "GOOD MORNING!", "Day 1000000000 begins. You feel well rested."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    startPlay();
    gameState = c.state;
    // Each row has its own trigger: in play the clock passes 600 s in this frame, while asleep the
    // sleep timer brings the morning. Both are set again for each row because the row before has
    // already turned the night to day.
    sleepTimer = 1.6;
    sleepDayAdvanced = false;
    timeOfDay = {"night", 599.99, LAST_DAY};
    banner.reset();
    updateFrame(FRAME);
    EXPECT_EQ(timeOfDay.phase, "day");
    EXPECT_EQ(timeOfDay.t, 0);
    EXPECT_EQ(timeOfDay.day, LAST_DAY);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title, c.title);
    EXPECT_EQ(banner->text, c.text);
  }
}

TEST(UpdateFrame, DaylightKeepsTheLanternOffAndNightKeepsItOn) {
  startPlay();
  lanternOn = true;
  updateFrame(FRAME);
  EXPECT_FALSE(lanternOn);
  timeOfDay.phase = "night";
  lanternOn = true;
  updateFrame(FRAME);
  EXPECT_TRUE(lanternOn);
}

TEST(UpdateFrame, OutsidePlayOnlyTheClocksAndTimersRun) {
  startPlay();
  gameState = "paused";
  messageTimer = 1;
  updateFrame(0.25);
  EXPECT_DOUBLE_EQ(playClock, 0.25);
  EXPECT_DOUBLE_EQ(messageTimer, 0.75);
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(areaCheckTimer, 0);
}

TEST(UpdateFrame, EnteringANewAreaShowsItsCaptionAndRecordsTheVisit) {
  startPlay();
  Place meadow = pointInArea(2);
  player->x = meadow.x;
  player->y = meadow.y;
  // The area is checked at intervals, not each frame: a third of a second is too soon to notice
  // the move, two thirds is enough.
  runFrames(20);
  EXPECT_FALSE(areaBanner);
  runFrames(20);
  ASSERT_TRUE(areaBanner);
  EXPECT_EQ(areaBanner->text, "Flower Meadow");
  EXPECT_EQ(currentArea, 2);
  EXPECT_EQ(stats.visited.count(2), 1u);
  // The caption shows for 3.5 s and then goes.
  runFrames(200);
  EXPECT_TRUE(areaBanner);
  runFrames(20);
  EXPECT_FALSE(areaBanner);
}

TEST(UpdateFrame, TheFirstCheckAfterANewWorldAnnouncesTheStartingArea) {
  startPlay();
  runFrames(40);
  ASSERT_TRUE(areaBanner);
  EXPECT_EQ(areaBanner->text, "Whispering Vozozu");
  EXPECT_EQ(currentArea, 1);
}

TEST(UpdateFrame, SleepStartsTheNextDayAndReturnsToPlay) {
  gameState = "sleep";
  // The steps add up to 1.0, 1.7 and 3.3 s: the day advances while the sleep screen is still up,
  // and play returns only later.
  updateFrame(1.0);
  EXPECT_FALSE(sleepDayAdvanced);
  updateFrame(0.7);
  EXPECT_TRUE(sleepDayAdvanced);
  EXPECT_EQ(gameState, "sleep");
  updateFrame(1.6);
  EXPECT_EQ(gameState, "play");
}

TEST(UpdateFrame, OneLargeSleepStepDoesBothInOneFrame) {
  gameState = "sleep";
  // The step passes both points at once, and the new day must not be lost on the way back to play.
  updateFrame(5);
  EXPECT_TRUE(sleepDayAdvanced);
  EXPECT_EQ(gameState, "play");
  EXPECT_EQ(timeOfDay.t, 0);  // the frame returned before the day clock
}

TEST(UpdateFrame, ToastsRunOutAndTheRestKeepTheirOrder) {
  startPlay();
  achievementToasts = {{"a", "", 1}, {"b", "", 0.5}, {"c", "", 2}};
  // The second toast reaches exactly 0 and is removed at once; the others drop to 0.5 and 1.5.
  updateFrame(0.5);
  ASSERT_EQ(achievementToasts.size(), 2u);
  EXPECT_EQ(achievementToasts[0].name, "a");
  EXPECT_EQ(achievementToasts[1].name, "c");
  EXPECT_DOUBLE_EQ(achievementToasts[1].timeLeft, 1.5);
}

// A card's five seconds run only where it can be seen; over any other screen it waits
// whole, to fade in once that screen closes.
TEST(UpdateFrame, ToastsWaitWhileAScreenCoversThem) {
  struct Case {
    const char* state;
    double timeLeft;
  };
  const Case cases[] = {{"play", 4.5},   {"result", 4.5},   {"paused", 5}, {"book", 5}, {"pack", 5},
                        {"vezuv", 5},    {"sleep", 5},      {"menu", 5},   {"ach", 5},  {"settings", 5}};
  for (const Case& c : cases) {
    startPlay();
    gameState = c.state;
    // The time left out here takes its default, the full 5 seconds.
    achievementToasts = {{"a", ""}};
    updateFrame(0.5);
    ASSERT_EQ(achievementToasts.size(), 1u) << c.state;
    EXPECT_DOUBLE_EQ(achievementToasts[0].timeLeft, c.timeLeft) << c.state;
  }
}

TEST(UpdateFrame, TheShopkeeperKeepsTalkingWhileHisScreenIsOpen) {
  shopkeeperSpeechTimer = 2;
  gameState = "vezuv";
  // The timer stands still on this screen, but runs down on the menu below, from 2 to 1.5.
  updateFrame(0.5);
  EXPECT_EQ(shopkeeperSpeechTimer, 2);
  gameState = "menu";
  updateFrame(0.5);
  EXPECT_EQ(shopkeeperSpeechTimer, 1.5);
}

TEST(UpdateFrame, TheDelayedProfileSaveWaitsOverASecond) {
  profileDirty = true;
  updateFrame(0.6);
  EXPECT_DOUBLE_EQ(profileSaveTimer, 0.6);
  // Exactly 1.0 still waits; the timer has to go past the second before it starts again from 0.
  updateFrame(0.4);
  EXPECT_DOUBLE_EQ(profileSaveTimer, 1.0);
  updateFrame(0.1);
  EXPECT_EQ(profileSaveTimer, 0);
}

TEST(UpdateFrame, TheAutosaveComesEveryEightSecondsOfPlay) {
  startPlay();
  // Two steps of 4 land on 8 exactly, which shows that the limit itself doesn't restart the timer
  // and the next 0.01 does.
  updateFrame(4);
  updateFrame(4);
  EXPECT_EQ(autosaveTimer, 8);
  updateFrame(0.01);
  EXPECT_EQ(autosaveTimer, 0);
}
