/*
 * Drives the message line and the banner through updateFrame at 60 frames a second and checks how
 * their timers run down, how a newer text replaces an older one, and what an error shows and
 * plays.
 */
#include "view/messages.h"

#include <gtest/gtest.h>

#include "app/update.h"
#include "tests/played_sounds.h"
#include "world/state.h"

namespace {

void runFor(double seconds) {
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
  // one.
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); i++) updateFrame(1.0 / 60);
}

}  // namespace

TEST(Messages, TheMessageLineShowsForTwoAndAHalfSeconds) {
  gameState = "menu";
  showMessage("Picked up: Coffee bean (quality 57)");
  EXPECT_EQ(message, "Picked up: Coffee bean (quality 57)");
  EXPECT_EQ(messageTimer, 2.5);
  runFor(1.5);
  EXPECT_NEAR(messageTimer, 1.0, 1e-9);  // still fully opaque
  runFor(0.5);
  EXPECT_NEAR(messageTimer, 0.5, 1e-9);  // half faded
  // One frame beyond the remaining half second absorbs the rounding error of the many small
  // subtractions.
  runFor(0.5 + 1.0 / 60);
  EXPECT_LE(messageTimer, 0);
}

TEST(Messages, ANewMessageReplacesTheOldOneWithAFreshTimer) {
  showMessage("first");
  runFor(2);
  showMessage("second");
  EXPECT_EQ(message, "second");
  EXPECT_EQ(messageTimer, 2.5);
}

TEST(Messages, TheLatestBannerWinsWithAFreshFiveSeconds) {
  gameState = "menu";
  showBanner("NIGHT FALLS", "dark");
  runFor(3);
  showBanner("A NEW DAY", "dawn");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->title, "A NEW DAY");
  EXPECT_EQ(banner->text, "dawn");
  EXPECT_EQ(banner->timer, 5.0);
  // The first banner had 2 s left, so lasting this long proves the timer restarted.
  runFor(4.9);
  EXPECT_TRUE(banner);
  runFor(0.2);
  EXPECT_FALSE(banner);
}

TEST(Messages, AnErrorShowsItsTextWithOrWithoutAudio) {
  showError("Your backpack is full (9/9)! Press I to drop something.");
  EXPECT_EQ(message, "Your backpack is full (9/9)! Press I to drop something.");
  EXPECT_EQ(messageTimer, 2.5);

  // Listening starts after the first error, so just the second is counted.
  listenForSounds();
  settings.sfx = 1;
  showError("again");
  EXPECT_EQ(message, "again");
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "error");
  EXPECT_FLOAT_EQ(played[0].volume, 0.7f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
}
