/*
 * Pins the values the global state has at program start and those of freshly made records. The
 * first test reads the globals without resetting them, so it holds only while nothing in the same
 * process has changed them. A changed default must be changed here too.
 */
#include "world/state.h"

#include <gtest/gtest.h>

TEST(WorldState, StartValues) {
  EXPECT_TRUE(worldItems.empty());
  EXPECT_TRUE(backpack.empty());
  EXPECT_TRUE(bushes.empty());
  EXPECT_TRUE(trees.empty());
  // There is no hero until a world is generated, so code that runs in the menu can't count on one.
  EXPECT_FALSE(player.has_value());
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_EQ(timeOfDay.t, 0);
  EXPECT_EQ(timeOfDay.day, 1);
  EXPECT_EQ(currentWeather.kind, "clear");
  EXPECT_EQ(currentWeather.timer, 0);
  // This length holds only until a world is generated, which then draws one from 60 to 120.
  EXPECT_EQ(currentWeather.duration, 90);
  EXPECT_EQ(currentWeather.amount, 0);
  EXPECT_EQ(currentWeather.pending, "");
  EXPECT_EQ(currentArea, 0);
  EXPECT_FALSE(lanternOn);

  EXPECT_EQ(stats.hidden, 0);
  EXPECT_TRUE(stats.visited.empty());
  EXPECT_TRUE(stats.seen.empty());
  EXPECT_FALSE(stats.owl || stats.lit || stats.flyfind || stats.packed);
  EXPECT_TRUE(storyFlags.empty());
  EXPECT_EQ(brewCount, 0);
  EXPECT_EQ(blueTeaEnd, 0);
  EXPECT_EQ(lastBrewName, "");
  EXPECT_EQ(lastBrewQuality, 0);
  EXPECT_FALSE(lastBrewBlueFlower || noteFound || lastBrewNewGrade || lastBrewNewBest);

  EXPECT_EQ(settings.master, 0.8);
  EXPECT_EQ(settings.sfx, 0.8);
  EXPECT_EQ(settings.amb, 0.7);
  EXPECT_EQ(settings.dark, 1.0);
  EXPECT_TRUE(settings.weather && settings.fireflies && settings.minimap && settings.hints);
  EXPECT_EQ(settings.color, 1);
  EXPECT_EQ(settings.name, "");
  EXPECT_TRUE(unlockedAchievements.empty());
  EXPECT_EQ(coffeeBits, 0);
  EXPECT_FALSE(profileDirty);

  EXPECT_EQ(gameState, "menu");
  EXPECT_EQ(pauseReturnState, "play");
  EXPECT_EQ(settingsReturnState, "menu");
  EXPECT_EQ(achievementsReturnState, "menu");
  EXPECT_EQ(message, "");
  EXPECT_EQ(messageTimer, 0);
  EXPECT_EQ(settingsNotice, "");
  EXPECT_FALSE(hasSave || gameStarted);
  EXPECT_EQ(playClock, 0);
}

TEST(WorldState, NewRecordsStartEmpty) {
  Item item;
  EXPECT_EQ(item.kind, "");
  EXPECT_EQ(item.sel, 0);
  EXPECT_FALSE(item.hidden || item.hasId || item.blue);
  // A default hero already has the position, speed and stamina that generateWorld gives: 140 below
  // the world's centre at (4500, 3500).
  LocalPlayer hero;
  EXPECT_EQ(hero.x, 4500);
  EXPECT_EQ(hero.y, 3640);
  EXPECT_EQ(hero.speed, 230);
  EXPECT_EQ(hero.stamina, 100);
  EXPECT_EQ(hero.facing, "");
  EXPECT_FALSE(hero.moving || hero.tired);
  EXPECT_EQ(Bush{}.ripeAt, 0);
}
