/*
 * Checks a night at the tent from the key press to the next morning, using the game's global state
 * and a real save file. goToSleep opens the sleep screen, repeated updateFrame calls run it, and
 * the new day is begun and saved on waking; wakeUpNextDay is also called directly. Messages
 * recorded on their way to sendToHost show what a co-op guest passes on.
 */
#include "world/sleep.h"

#include <gtest/gtest.h>

#include "app/input.h"
#include "app/save/save_folder.h"
#include "app/update.h"
#include "runtime/value/table_text.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "tests/sent_messages.h"
#include "view/messages.h"
#include "world/clock.h"
#include "world/places.h"
#include "world/state.h"

namespace {

constexpr double FRAME = 1.0 / 60;

// A started game at night, the hero at the tent with nothing else in reach, and the save
// folder a test folder of its own.
class Sleep : public SaveFolderTest {
 protected:
  // The save folder is looked for after the base set-up, so that it is the test folder. Standing
  // on TENT at night on day 1 meets both conditions for sleeping.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    gameStarted = true;
    gameState = "play";
    player = LocalPlayer{};
    player->x = TENT.x;
    player->y = TENT.y;
    timeOfDay = TimeOfDay{"night", 300, 1};
  }

  // The whole sleep screen, frame by frame, until it hands back to play.
  static void sleepThrough() {
    // The limit of 1000 frames, about 16.7 seconds of game time, lets a screen that never ends
    // fail the test instead of hanging it.
    for (int i = 0; i < 1000 && gameState == "sleep"; i++) updateFrame(FRAME);
  }

  // Reads the file back from disk, so the checks see what was written and not what is in memory.
  Value savedGame() const { return parseSaveText(readText(dir / SAVE_FILE_NAME)); }
};

}  // namespace

TEST_F(Sleep, GoingToSleepStartsTheSleepScreenWithItsSoundAndSavesNothing) {
  listenForSounds();
  settings.sfx = 1;
  // Leftovers of an earlier sleep are planted here, because goToSleep has to reset both; starting
  // from 0 and false would not show it.
  sleepTimer = 2;
  sleepDayAdvanced = true;
  goToSleep();
  EXPECT_EQ(gameState, "sleep");
  EXPECT_EQ(sleepTimer, 0);
  EXPECT_FALSE(sleepDayAdvanced);
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "sleep");
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
  EXPECT_FALSE(fs::exists(dir / SAVE_FILE_NAME));
}

TEST_F(Sleep, WakingAfterTheFirstNightStartsDayTwoAndSavesIt) {
  // Differs from the expected "down", so the check proves that waking turns the hero.
  player->facing = "left";
  wakeUpNextDay();
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 2);
  EXPECT_EQ(stats.nights, 1);
  // The rest of the night is skipped: the clock stands at the start of day 2.
  EXPECT_EQ(worldClock(), 1200);
  EXPECT_EQ(player->x, WAKE_SPOT.x);
  EXPECT_EQ(player->y, WAKE_SPOT.y);
  EXPECT_EQ(player->facing, "down");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, "GOOD MORNING!");
  EXPECT_EQ(banner->text, "Day 2 begins. You feel well rested.");
  Value save = savedGame();
  EXPECT_EQ(save.getFieldC("stats").getFieldC("nights").number, 1);
  EXPECT_EQ(save.getFieldC("tod").getFieldC("day").number, 2);
  EXPECT_EQ(save.getFieldC("tod").getFieldC("phase").string, "day");
}

TEST_F(Sleep, TheHeroWakesOnOneSpotFromAnywhereWithinReachOfTheTent) {
  // Every spot is less than 100 from the tent. The diagonal one, 70 each way, is about 99 away.
  const Place spots[] = {{TENT.x, TENT.y}, {TENT.x - 99.9, TENT.y}, {TENT.x, TENT.y + 99.9}, {TENT.x + 70, TENT.y + 70}};
  for (const Place& spot : spots) {
    // Each sleep ends in daytime, when the tent refuses the hero, so night has to be set again for
    // every spot.
    gameState = "play";
    timeOfDay = TimeOfDay{"night", 10, 1};
    player->x = spot.x;
    player->y = spot.y;
    handleKeyPressed("e");
    ASSERT_EQ(gameState, "sleep") << spot.x << " " << spot.y;
    sleepThrough();
    EXPECT_EQ(gameState, "play");
    EXPECT_EQ(player->x, WAKE_SPOT.x) << spot.x << " " << spot.y;
    EXPECT_EQ(player->y, WAKE_SPOT.y) << spot.x << " " << spot.y;
  }
}

TEST_F(Sleep, TheTentTurnsTheHeroAwayByDayAndFromAHundredUnits) {
  struct Case {
    const char* phase;
    double dx;
    const char* text;
  };
  // By day even the tent itself refuses. At night a distance of exactly 100 is already out of
  // reach, and the key finds nothing there.
  for (Case c : {Case{"day", 0, "You're not sleepy yet. Sleep once night falls!"},
                 Case{"night", 100, "Nothing here. Sniff around for aroma!"}}) {
    timeOfDay.phase = c.phase;
    player->x = TENT.x + c.dx;
    handleKeyPressed("e");
    EXPECT_EQ(gameState, "play") << c.phase;
    EXPECT_EQ(message, c.text);
  }
}

TEST_F(Sleep, AGuestSendsExactlyOneWakeAndNobodyElseSendsAny) {
  for (const char* role : {"", "host", "guest"}) {
    coopRole = role;
    gameState = "play";
    timeOfDay = TimeOfDay{"night", 10, 1};
    // The record keeps growing for the whole test process, so it is emptied before each role's
    // night; otherwise the count of one would include earlier messages.
    messagesSentToHost().clear();
    goToSleep();
    sleepThrough();
    const std::vector<SentMessage>& sent = messagesSentToHost();
    if (coopRole == "guest") {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].text, "{[\"t\"]=\"wake\"}");
      EXPECT_FALSE(sent[0].unreliable);
    } else {
      EXPECT_TRUE(sent.empty()) << role;
    }
    // A guest still moves its own clock on at once.
    EXPECT_EQ(timeOfDay.phase, "day") << role;
  }
}

// Sleeping adds to nights but must not set owl, either in memory or in the save written on waking.
TEST_F(Sleep, SleepingThroughTheNightIsNoNightOwlsNight) {
  goToSleep();
  sleepThrough();
  EXPECT_EQ(stats.nights, 1);
  EXPECT_FALSE(stats.owl);
  EXPECT_FALSE(savedGame().getFieldC("stats").getFieldC("owl").boolean);
}
