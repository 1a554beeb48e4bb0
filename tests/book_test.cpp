/*
 * Checks what recordBrew keeps for a finished brew and which story flags that unlocks. It takes a
 * recipe name and a quality, updates that recipe's overall best and its count and best per grade
 * in recipeBook, and leaves lastBrewNewBest and lastBrewNewGrade describing the latest call only.
 * Milestones are then judged from the whole book, so the order and number of earlier brews matter
 * in these tests.
 */
#include "world/book.h"

#include <gtest/gtest.h>

#include "world/state.h"
#include "world/story.h"

TEST(RecipeBook, BestAndPerGradeEntries) {
  recordBrew("coffee", 0);
  const RecipeEntry& coffee = recipeBook.at("coffee");
  EXPECT_FALSE(lastBrewNewBest);  // 0 is not more than a new entry's 0
  EXPECT_TRUE(lastBrewNewGrade);
  EXPECT_EQ(coffee.best, 0);
  EXPECT_EQ(coffee.grades.at(5).n, 1);

  recordBrew("coffee", 20);
  EXPECT_TRUE(lastBrewNewBest);
  EXPECT_FALSE(lastBrewNewGrade);
  EXPECT_EQ(coffee.grades.at(5).n, 2);
  EXPECT_EQ(coffee.grades.at(5).best, 20);

  // Both 80 and 76 are grade 2, so the second brew adds to its count but beats nothing.
  recordBrew("coffee", 80);
  recordBrew("coffee", 76);
  EXPECT_FALSE(lastBrewNewBest);
  EXPECT_FALSE(lastBrewNewGrade);
  EXPECT_EQ(coffee.best, 80);
  EXPECT_EQ(coffee.grades.at(2).n, 2);
  EXPECT_EQ(coffee.grades.at(2).best, 80);
  EXPECT_EQ(coffee.grades.size(), 2u);
}

TEST(RecipeBook, MilestoneFlagsAreSetWhenReached) {
  // The first brew, at 90 or more, unlocks two milestones at once.
  recordBrew("coffee", 95);
  EXPECT_TRUE(storyFlags["first"]);
  EXPECT_TRUE(storyFlags["legend"]);
  EXPECT_FALSE(storyFlag("trio"));
  recordBrew("matcha", 40);
  EXPECT_FALSE(storyFlag("trio"));
  recordBrew("tea", 40);
  EXPECT_TRUE(storyFlag("trio"));
  EXPECT_FALSE(storyFlag("secret"));
  recordBrew("blossom", 40);
  EXPECT_TRUE(storyFlag("secret"));
  EXPECT_FALSE(storyFlag("master"));
}

// With the first-brew flag already set, a coffee of 50 reaches no other milestone. The size check
// shows that testing the others leaves no entries behind.
TEST(RecipeBook, ABrewThatSetsNoNewFlagUnlocksNothing) {
  storyFlags["first"] = true;
  EXPECT_TRUE(recordBrew("coffee", 50).empty());
  EXPECT_EQ(storyFlags.size(), 1u);
}

TEST(RecipeBook, ThePaperNoteComesWithTheThirdFlowerTeaOnly) {
  recordBrew("blossom", 50);
  recordBrew("blossom", 50);
  recordBrew("blossom", 50);
  EXPECT_FALSE(noteFound);
  recordBrew("tea", 20);
  recordBrew("tea", 95);
  EXPECT_FALSE(noteFound);
  EXPECT_FALSE(storyFlag("note"));
  // The count is summed over the grades: 20 is grade 5, 95 is grade 1 and 60 is grade 3, one tea
  // each, which makes three. The blossoms before them do not count.
  recordBrew("tea", 60);  // three teas over three different grades
  EXPECT_TRUE(noteFound);
  EXPECT_TRUE(storyFlag("note"));
  noteFound = false;  // the brewing code clears it before each brew
  recordBrew("tea", 60);
  EXPECT_FALSE(noteFound);
}

TEST(RecipeBook, MasteryNeedsAllFourRecipesAtNinety) {
  for (const char* name : {"coffee", "matcha", "tea"}) recordBrew(name, 90);
  recordBrew("blossom", 89);
  EXPECT_FALSE(storyFlag("master"));
  // The book keeps the best, so one better blossom completes the set without repeating the other
  // recipes.
  recordBrew("blossom", 90);
  EXPECT_TRUE(storyFlag("master"));
}

TEST(Story, AddStoryOnceAppendsOnlyTheFirstTime) {
  std::vector<std::string> pages{"earlier"};
  addStoryOnce(pages, "legend", {"a", "b"});
  // The flag name decides, not the text: different pages under a used name are dropped.
  addStoryOnce(pages, "legend", {"c"});
  EXPECT_EQ(pages, (std::vector<std::string>{"earlier", "a", "b"}));
  EXPECT_TRUE(storyFlag("legend"));
  EXPECT_FALSE(storyFlag("absent"));
}
