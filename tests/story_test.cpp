// The story pages, the overlay's page turning and closing, and the quest line.
#include "world/story.h"

#include "app/save/save_folder.h"
#include "tests/save_test_folder.h"
#include "world/book.h"
#include "world/state.h"

TEST(Story, TheNotesSecondPageIsFourLinesWithItsQuotes) {
  // The checks below index pages 1 and 3 directly, so a shorter note has to stop the test here
  // rather than be read past its end.
  ASSERT_EQ(STORY_PAGES.note.size(), 3u);
  // Three newlines make the four lines: the sentence, an empty line, and the two lines of the
  // verse, with one pair of quotes around both.
  EXPECT_EQ(STORY_PAGES.note[1],
            "Blue Gloomcap carefully unfolds it. In curly old handwriting it says:\n\n"
            "\"The secret blue flower only glows at night.\nHidden in the bushes, it shows its glowing bright.\"");
  EXPECT_EQ(STORY_PAGES.intro.size(), 4u);
  EXPECT_EQ(STORY_PAGES.intro[0], "Deep in the Whispering Vozozu lived a little blue gloomcap with a big dream.");
  EXPECT_EQ(STORY_PAGES.intro[3],
            "So Blue Gloomcap packed his tiny backpack and set off. (Press B any time to open your recipe book. "
            "It writes itself!)");
  EXPECT_EQ(STORY_PAGES.master.back(), "THE END... but the forest is always open. Keep brewing!");
  for (const auto* pages : {&STORY_PAGES.firstBrew, &STORY_PAGES.trio, &STORY_PAGES.legend, &STORY_PAGES.secret}) {
    EXPECT_EQ(pages->size(), 2u);
  }
}

TEST(Story, PagesTurnUntilTheLastThenTheStoryClosesIntoItsReturnState) {
  showStory(STORY_PAGES.intro, "result");
  EXPECT_EQ(gameState, "story");
  // Pages count from 1 and the story opens on the first, so three turns show pages 2, 3 and 4 with
  // the overlay still up.
  for (int page = 2; page <= 4; page++) {
    nextStoryPage();
    ASSERT_TRUE(storyOverlay);
    EXPECT_EQ(storyOverlay->page, page);
  }
  // Any value but 1 will do: it makes the reset to the first row visible when the story closes.
  menuIndex = 3;
  nextStoryPage();
  EXPECT_FALSE(storyOverlay);
  EXPECT_EQ(gameState, "result");
  EXPECT_EQ(menuIndex, 1);
}

// An empty return state is replaced by "play" as the story opens, not as it closes, so the overlay
// already holds it. A story without pages still opens, and one turn closes it.
TEST(Story, ShortStoriesAndAnEmptyReturnState) {
  struct Case {
    std::vector<std::string> pages;
    std::string returnState;
    std::string after;
  };
  const Case cases[] = {
      {{"one page"}, "", "play"},
      {{}, "menu", "menu"},
      {{}, "", "play"},
  };
  for (const Case& c : cases) {
    showStory(c.pages, c.returnState);
    ASSERT_TRUE(storyOverlay);
    EXPECT_EQ(storyOverlay->returnState, c.after);
    nextStoryPage();
    EXPECT_FALSE(storyOverlay);
    EXPECT_EQ(gameState, c.after);
  }
}

TEST(Story, ANewStoryReplacesTheOneOnScreen) {
  showStory(STORY_PAGES.intro, "play");
  // Moves off page 1 first, so that the page check below proves the second story starts afresh.
  nextStoryPage();
  showStory(STORY_PAGES.firstBrew, "menu");
  EXPECT_EQ(storyOverlay->page, 1);
  EXPECT_EQ(storyOverlay->pages, STORY_PAGES.firstBrew);
  EXPECT_EQ(storyOverlay->returnState, "menu");
}

TEST_F(SaveFolderTest, ClosingWithoutAStoryGoesToPlayAndSaves) {
  findPortableSaveFolder();
  gameStarted = true;
  player = LocalPlayer{};
  // Sets the state by hand without calling showStory, so this test supplies no return state and
  // closeStory has to settle on "play" itself.
  gameState = "story";
  closeStory();
  EXPECT_EQ(gameState, "play");
  EXPECT_TRUE(fs::exists(dir / "gloomcap_save.dat"));
}

TEST(Story, AFlagAddsItsPagesOnlyOnce) {
  std::vector<std::string> pages;
  addStoryOnce(pages, "first", STORY_PAGES.firstBrew);
  // With the flag already set this call must add nothing; otherwise the list would hold four pages
  // instead of two.
  addStoryOnce(pages, "first", STORY_PAGES.firstBrew);
  EXPECT_EQ(pages, STORY_PAGES.firstBrew);
  EXPECT_TRUE(storyFlag("first"));
  EXPECT_FALSE(storyFlag("trio"));
}

TEST(Story, TheQuestLineFollowsTheFirstRuleThatHolds) {
  struct Case {
    double brews;
    std::vector<std::string> book;
    std::vector<std::string> flags;
    const char* quest;
  };
  const std::vector<std::string> all{"coffee", "matcha", "tea", "blossom"};
  const Case cases[] = {
      // Only the brew count decides the first rule, whatever the book holds.
      {0, all, {"legend", "master"}, "Find 3 ingredients and brew your first drink!"},
      {1, {"coffee", "tea"}, {"legend"}, "Brew coffee, matcha AND flower tea."},
      {3, {"coffee", "matcha", "tea"}, {}, "Hunt the hidden legendary ingredients (90+)!"},
      {3, {"coffee", "matcha", "tea"}, {"legend"}, "Discover the secret recipe..."},
      {4, all, {"legend"}, "Get a 90+ in every drink in your recipe book."},
      {4, all, {"legend", "master"}, "You're the Master Brewer! Keep brewing."},
  };
  for (const Case& c : cases) {
    brewCount = c.brews;
    // Book and flags are globals, so each case empties them or it would inherit the entries of the
    // case before.
    recipeBook.clear();
    // Every drink gets 80, below the 90 the quest asks for, so the last case shows that the master
    // flag ends the quest line, not these numbers.
    for (const std::string& name : c.book) recipeBook[name] = RecipeEntry{80, {}};
    storyFlags.clear();
    for (const std::string& flag : c.flags) storyFlags[flag] = true;
    EXPECT_EQ(currentQuestText(), c.quest);
  }
  // A flag stored as false counts as unset, even with the whole book known.
  storyFlags = {{"legend", false}};
  recipeBook.clear();
  for (const std::string& name : all) recipeBook[name] = RecipeEntry{80, {}};
  brewCount = 5;
  EXPECT_EQ(currentQuestText(), "Hunt the hidden legendary ingredients (90+)!");
}
