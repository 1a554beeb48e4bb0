/*
 * Feeds action words to activateMenuAction() and checks the globals they change: the screen in
 * gameState, the selected row in menuIndex, the pending confirmations and quitRequested. Tests set
 * the starting state directly, send one or more words and read the same globals back. Words that
 * erase something take two presses, the first arming a question and the second carrying it out,
 * and moving to another screen disarms it. Screens reachable from several places store the state
 * to return to.
 */
#include "app/actions.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/input.h"
#include "app/menus.h"
#include "coop/session.h"
#include "tests/played_sounds.h"
#include "world/book.h"
#include "world/clothes.h"
#include "world/random.h"
#include "world/shopkeeper.h"
#include "world/state.h"
#include "world/story.h"

TEST(MenuActions, PlayWithoutASaveStartsANewForestAtOnce) {
  seedRandom(3);
  // Old progress is planted so that the checks below can show a new game clearing it. Restarting,
  // tested further down, keeps the same kind of progress.
  recipeBook["tea"] = RecipeEntry{50, {}};
  storyFlags["first"] = true;
  brewCount = 4;
  activateMenuAction("new");
  // The intro story stands between the title and the new forest.
  EXPECT_EQ(gameState, "story");
  ASSERT_TRUE(storyOverlay);
  EXPECT_EQ(storyOverlay->pages, STORY_PAGES.intro);
  // The world is already built behind the story, and this is the state entered once the story is
  // over.
  EXPECT_EQ(storyOverlay->returnState, "play");
  EXPECT_TRUE(gameStarted);
  ASSERT_TRUE(player);
  EXPECT_FALSE(trees.empty());
  EXPECT_TRUE(recipeBook.empty());
  EXPECT_TRUE(storyFlags.empty());
  EXPECT_EQ(brewCount, 0);
  EXPECT_EQ(menuIndex, 1);
}

TEST(MenuActions, NewGameOverASaveAsksFirst) {
  hasSave = true;
  activateMenuAction("new");
  EXPECT_EQ(eraseAskedBy, "new");
  EXPECT_EQ(menuIndex, 2);
  EXPECT_EQ(gameState, "menu");
  // The first press must not touch the world: no player exists until the same word comes a second
  // time.
  EXPECT_FALSE(player);
  activateMenuAction("new");
  EXPECT_EQ(eraseAskedBy, "");
  EXPECT_EQ(gameState, "story");
}

TEST(MenuActions, AnyOtherActionDisarmsBothConfirmations) {
  hasSave = true;
  activateMenuAction("new");
  ASSERT_EQ(eraseAskedBy, "new");
  activateMenuAction("howto");
  EXPECT_EQ(eraseAskedBy, "");
  gameState = "paused";
  activateMenuAction("restart");
  ASSERT_EQ(eraseAskedBy, "restart");
  activateMenuAction("ach");
  EXPECT_EQ(eraseAskedBy, "");
  activateMenuAction("reset");
  // Reset is armed through a flag of its own and not through eraseAskedBy, so leaving the settings
  // has to clear this one too.
  EXPECT_TRUE(resetArmed);
  EXPECT_EQ(menuIndex, 12);
  activateMenuAction("back");
  EXPECT_FALSE(resetArmed);
}

TEST(MenuActions, ResetTwiceErasesAndMovesToBack) {
  activateMenuAction("reset");
  EXPECT_EQ(settingsNotice, "");
  activateMenuAction("reset");
  EXPECT_FALSE(resetArmed);
  EXPECT_EQ(settingsNotice, "Everything was erased. Fresh start!");
  // The first press selected row 12. Moving on to 13 after the erase means that pressing confirm
  // again does not arm another reset.
  EXPECT_EQ(menuIndex, 13);
}

TEST(MenuActions, AFailedContinueDropsContinueFromTheTitle) {
  hasSave = true;
  activateMenuAction("continue");
  EXPECT_FALSE(hasSave);
  EXPECT_EQ(gameState, "menu");
  EXPECT_EQ(menuEntriesForState()->size(), 7u);
}

TEST(MenuActions, ScreenChangesAndTheirReturnStates) {
  struct Case {
    const char* from;
    const char* action;
    const char* to;
  };
  const Case cases[] = {
      {"menu", "howto", "howto"},   {"menu", "shop", "shop"},     {"menu", "coop", "coop"},
      {"menu", "ach", "ach"},       {"paused", "ach", "ach"},     {"menu", "settings", "settings"},
      {"paused", "settings", "settings"}, {"shop", "menu", "menu"}, {"howto", "menu", "menu"},
  };
  for (const Case& c : cases) {
    gameState = c.from;
    // Starts away from row 1, so that the jump to the first row on each screen change can be seen.
    menuIndex = 3;
    activateMenuAction(c.action);
    EXPECT_EQ(gameState, c.to) << c.action;
    EXPECT_EQ(menuIndex, 1) << c.action;
  }
  // Both values come from the last "ach" and "settings" cases in the table, which start from
  // "paused". Reordering the cases can break these two checks.
  EXPECT_EQ(achievementsReturnState, "paused");
  EXPECT_EQ(settingsReturnState, "paused");
  gameState = "menu";
  activateMenuAction("ach");
  EXPECT_EQ(achievementsReturnState, "menu");
  activateMenuAction("settings");
  EXPECT_EQ(settingsReturnState, "menu");
}

TEST(MenuActions, ResumeAndBackReturnWhereTheyCameFrom) {
  // Set to something other than "play" to show that resuming goes back to the stored state and not
  // to a fixed one.
  pauseReturnState = "result";
  gameState = "paused";
  activateMenuAction("resume");
  EXPECT_EQ(gameState, "result");
  settingsReturnState = "paused";
  settingsNotice = "old";
  gameState = "settings";
  activateMenuAction("back");
  EXPECT_EQ(gameState, "paused");
  activateMenuAction("settings");
  EXPECT_EQ(settingsNotice, "");
}

TEST(MenuActions, RestartAsksFirstThenKeepsTheProgress) {
  brewCount = 7;
  recipeBook["coffee"] = RecipeEntry{};
  gameState = "paused";
  activateMenuAction("restart");
  EXPECT_EQ(eraseAskedBy, "restart");
  EXPECT_EQ(menuIndex, 2);
  EXPECT_EQ(gameState, "paused");
  EXPECT_FALSE(player);
  // menuIndex counts rows from 1 and this list from 0, so entry 1 is the selected row 2.
  EXPECT_EQ((*menuEntriesForState())[1].label, "Erase & start over?");
  activateMenuAction("restart");
  EXPECT_EQ(eraseAskedBy, "");
  EXPECT_EQ(gameState, "play");
  ASSERT_TRUE(player);
  EXPECT_EQ(brewCount, 7);
  EXPECT_EQ(recipeBook.size(), 1u);
}

TEST(MenuActions, ShopAndNumberedShopRows) {
  shopMessage = "old";
  activateMenuAction("shop");
  EXPECT_EQ(shopMessage, "");
  // The number after "shop" picks the row, and the trailing letter does no harm. An unrecognised
  // word would have asked to quit.
  activateMenuAction("shop3x");
  EXPECT_EQ(menuIndex, 3);
  EXPECT_EQ(gameState, "shop");
  EXPECT_FALSE(quitRequested);
}

TEST(MenuActions, CoopActions) {
  coopStatus = "old";
  activateMenuAction("coop");
  EXPECT_EQ(coopStatus, "");
  EXPECT_EQ(gameState, "coop");
  // Hosting binds the game's ports: the co-op tests, each in a network of its own, try it.
  for (const char* action : {"find", "join2", "join"}) {
    menuIndex = 4;
    activateMenuAction(action);
    EXPECT_EQ(menuIndex, 1) << action;
  }
  activateMenuAction("typeaddr");
  EXPECT_TRUE(typingAddress);
  EXPECT_FALSE(quitRequested);
}

TEST(MenuActions, ShopkeeperWordsClickOnceAndKeepTheSelection) {
  listenForSounds();
  settings.sfx = 1;
  // Added by hand to the five words the stall's menu lists, which makes the six expected below.
  std::vector<std::string> words{"vezuvbuy"};
  gameState = "vezuv";
  std::vector<MenuEntry> rows = *menuEntriesForState();
  for (const MenuEntry& row : rows) words.push_back(row.action);
  ASSERT_EQ(words.size(), 6u);
  for (const std::string& word : words) {
    // State and selection are set again for each word, since a word may leave the stall. The
    // voices are cleared so that only this word's click is counted.
    gameState = "vezuv";
    menuIndex = 2;
    audio::voices.clear();
    activateMenuAction(word);
    int clicks = 0;
    for (const PlayedSound& sound : playedSounds()) {
      if (sound.name == "click" && sound.volume == 0.8f && sound.pitch == 1.0f) clicks++;
    }
    EXPECT_EQ(clicks, 1) << word;
    EXPECT_EQ(menuIndex, 2) << word;
    EXPECT_FALSE(quitRequested) << word;
  }
}

TEST(MenuActions, EscapeAtTheStallLeavesHimWithoutQuitting) {
  gameState = "vezuv";
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "play");
  EXPECT_EQ(shopkeeperSpeech, "Good riddance.");
  EXPECT_FALSE(quitRequested);
}

TEST(MenuActions, FullscreenWithoutAWindowChangesNothingElse) {
  menuIndex = 11;
  // Unlike the words that change the screen, this one must leave a pending question armed.
  eraseAskedBy = "new";
  activateMenuAction("fullscreen");
  EXPECT_EQ(menuIndex, 11);
  EXPECT_EQ(eraseAskedBy, "new");
}

TEST(MenuActions, QuitAndUnknownWordsEndTheLoop) {
  activateMenuAction("quit");
  EXPECT_TRUE(quitRequested);
  // Cleared between the two words, so that the second check proves the unknown word quits by
  // itself. The other tests check this flag to show that their words were recognised.
  quitRequested = false;
  activateMenuAction("zzz");
  EXPECT_TRUE(quitRequested);
}
