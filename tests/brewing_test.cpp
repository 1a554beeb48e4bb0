/*
 * Checks a whole brew, from three picked items to the closed result screen. The pick helper fills
 * the backpack and numbers the picks, then brewPickedIngredients averages their qualities, pays
 * that many coffee bits, records the brew in the recipe book, uses up the items and lets new ones
 * grow. The outcome is left in globals such as lastBrewQuality and gameState, and closeBrewResult
 * later leaves the result state. Because used picks are gone after a brew, a test can pick and
 * brew again straight away.
 */
#include "world/brewing.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "app/save/save_folder.h"
#include "coop/session.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "world/achievements.h"
#include "world/book.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/random.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// Brewing pays coffee bits, which writes the profile: keep it in a test folder.
class Brewing : public SaveFolderTest {
 protected:
  // The base class sets up its folder before the save folder is looked up, and a fixed seed makes
  // the regrowth repeatable.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    seedRandom(11);
    gameState = "play";
  }

  // Carries the items and picks them in this order.
  void pick(std::initializer_list<std::pair<const char*, double>> items, bool blueFirstTea = false) {
    for (const auto& [kind, q] : items) {
      auto item = std::make_shared<Item>();
      item->kind = kind;
      item->q = q;
      if (blueFirstTea && item->kind == "tea") {
        item->blue = true;
        blueFirstTea = false;
      }
      backpack.push_back(item);
      // A failed ASSERT leaves only this helper, not the test that called it, so the kind is
      // printed to show which item was refused.
      ASSERT_TRUE(tryAddBrewPick(item)) << kind;
    }
  }
};

}  // namespace

// The lower limit belongs to the better grade: 75 is still grade 2 and 74.99 is grade 3. Anything
// under 35 is grade 5.
TEST(QualityGrade, Boundaries) {
  const std::pair<double, int> cases[] = {{100, 1}, {90, 1},    {89.99, 2}, {75, 2}, {74.99, 3}, {55, 3},
                                          {54.99, 4}, {35, 4}, {34.99, 5}, {34, 5}, {0, 5}};
  for (const auto& [quality, grade] : cases) EXPECT_EQ(qualityGrade(quality), grade) << quality;
}

TEST_F(Brewing, TheQualityIsTheAverageRoundedHalfUp) {
  // The sums are 152, 256 and 257, so the averages are about 50.67, 85.33 and 85.67 and round to
  // 51, 85 and 86.
  const std::array<std::array<double, 3>, 3> cases{{{50, 51, 51}, {85, 85, 86}, {85, 86, 86}}};
  const double expected[] = {51, 85, 86};
  for (size_t i = 0; i < cases.size(); i++) {
    pick({{"coffee", cases[i][0]}, {"coffee", cases[i][1]}, {"coffee", cases[i][2]}});
    brewPickedIngredients();
    EXPECT_EQ(lastBrewQuality, expected[i]);
  }
}

TEST_F(Brewing, NoBrewLeavesTheQualityScaleWhateverThePicksHold) {
  // Picks no world makes: three of them once brewed an endless quality, paid endless coffee
  // bits and wrote an endless best into the book.
  const double NAN_QUALITY = std::numeric_limits<double>::quiet_NaN();
  // Three times 1e308 overflows to infinity and is held at 100, and the negative sum is held at 0.
  // One quality that is not a number spoils the whole average, which then counts as 0. An average
  // of 300 is held at 100.
  const std::array<std::array<double, 3>, 4> cases{
      {{1e308, 1e308, 1e308}, {-1e308, -1e308, -1e308}, {NAN_QUALITY, 50, 50}, {300, 300, 300}}};
  const double expected[] = {100, 0, 0, 100};
  for (size_t i = 0; i < cases.size(); i++) {
    // Coffee bits and the book are reset for each case, since a best of 100 from the first would
    // hide the lower ones after it.
    coffeeBits = 500;
    recipeBook.clear();
    pick({{"coffee", cases[i][0]}, {"coffee", cases[i][1]}, {"coffee", cases[i][2]}});
    brewPickedIngredients();
    EXPECT_EQ(lastBrewQuality, expected[i]) << i;
    EXPECT_EQ(coffeeBits, 500 + expected[i]) << i;
    EXPECT_EQ(recipeBook["coffee"].best, expected[i]) << i;
  }
}

TEST_F(Brewing, ABrewPaysRecordsConsumesAndRegrows) {
  listenForSounds();
  seedRandom(11);
  // This berry is carried but not picked, so the brew must leave it in the backpack.
  backpack.push_back(std::make_shared<Item>(Item{"berry", 0, 0, 40}));
  pick({{"matcha", 70}, {"matcha", 80}, {"matcha", 91}});
  coffeeBits = 5;
  brewPickedIngredients();
  EXPECT_EQ(gameState, "result");
  EXPECT_EQ(lastBrewName, "matcha");
  // 70 + 80 + 91 is 241, a third of that is about 80.33, and it rounds to 80. The same 80 is paid
  // on top of the 5 coffee bits, which makes 85.
  EXPECT_EQ(lastBrewQuality, 80);
  EXPECT_EQ(qualityGrade(lastBrewQuality), 2);
  EXPECT_EQ(brewCount, 1);
  EXPECT_EQ(coffeeBits, 85);
  ASSERT_EQ(recipeBook.count("matcha"), 1u);
  EXPECT_EQ(recipeBook["matcha"].best, 80);
  EXPECT_EQ(recipeBook["matcha"].grades[2].n, 1);
  EXPECT_TRUE(lastBrewNewBest);
  EXPECT_TRUE(lastBrewNewGrade);
  EXPECT_TRUE(storyFlag("first"));
  ASSERT_TRUE(pendingStoryPages);
  ASSERT_EQ(backpack.size(), 1u);
  EXPECT_EQ(backpack[0]->kind, "berry");
  // One new item grows for each of the three used up.
  EXPECT_EQ(worldItems.size(), 3u);
  // The first brew ends by unlocking "First Sip".
  EXPECT_EQ(playedSoundNames(), (std::vector<std::string>{"ding", "ach"}));
  ASSERT_EQ(achievementToasts.size(), 1u);
  EXPECT_EQ(achievementToasts[0].name, "First Sip");
  EXPECT_FALSE(lastBrewBlueFlower);
  EXPECT_FALSE(isBlueTeaActive());
  // The new total is already in the profile on disk when the brew returns, without a separate
  // save.
  EXPECT_NE(readText(dir / "gloomcap_profile.dat").find("[\"bits\"]=85"), std::string::npos);
}

TEST_F(Brewing, NinetyPlaysTheFanfareAndEightyNineDoesNot) {
  listenForSounds();
  pick({{"tea", 89}, {"tea", 89}, {"tea", 89}});
  brewPickedIngredients();
  // Each brew also unlocks an achievement after its own sounds: "First Sip", then "Legendary".
  EXPECT_EQ(playedSoundNames(), (std::vector<std::string>{"ding", "ach"}));
  // Forgets the sounds of the first brew, so the next check sees only those of the second.
  audio::voices.clear();
  pick({{"tea", 90}, {"tea", 90}, {"tea", 90}});
  brewPickedIngredients();
  EXPECT_EQ(playedSoundNames(), (std::vector<std::string>{"ding", "fanfare", "ach"}));
}

TEST_F(Brewing, TheBlueFlowerStartsTheBlueTeaAndTheFanfare) {
  listenForSounds();
  // This blossom is brewed without the blue flower first, to show that the recipe alone does not
  // start the blue tea.
  pick({{"tea", 10}, {"matcha", 10}, {"tea", 10}});
  brewPickedIngredients();
  EXPECT_EQ(lastBrewName, "blossom");
  EXPECT_FALSE(lastBrewBlueFlower);
  EXPECT_EQ(blueTeaEnd, 0);

  audio::voices.clear();
  timeOfDay = TimeOfDay{"night", 100, 2};
  pick({{"tea", 100}, {"matcha", 10}, {"tea", 10}}, true);
  brewPickedIngredients();
  EXPECT_EQ(lastBrewName, "blossom");
  // 100 + 10 + 10 is 120, so the quality is only 40. The fanfare below therefore comes from the
  // blue flower and not from reaching 90.
  EXPECT_EQ(lastBrewQuality, 40);
  EXPECT_TRUE(lastBrewBlueFlower);
  // The clock stands at 1900 here, so the effect lasts until 3100, which is one full day of 1200
  // seconds.
  EXPECT_EQ(blueTeaEnd, worldClock() + 1200);
  EXPECT_TRUE(isBlueTeaActive());
  EXPECT_EQ(playedSoundNames(), (std::vector<std::string>{"ding", "fanfare"}));
}

TEST_F(Brewing, RefusalsChangeNothing) {
  struct Case {
    std::vector<std::pair<const char*, int>> carried;  // kind and sel
    const char* error;
  };
  const Case cases[] = {
      {{{"coffee", 0}}, "Pick 3 ingredients first! Open your backpack (I) to choose."},
      {{{"coffee", 1}, {"coffee", 2}}, "You need all 3 ingredients picked! You have 2. (Backpack: I)"},
      // Mixed picks only a hand-edited save can hold.
      {{{"coffee", 1}, {"matcha", 2}, {"tea", 3}}, "These don't make anything together. Press Q to clear your picks."},
  };
  for (const Case& c : cases) {
    backpack.clear();
    for (const auto& [kind, sel] : c.carried) {
      backpack.push_back(std::make_shared<Item>(Item{kind, 0, 0, 50}));
      // Set directly, because tryAddBrewPick would refuse to put coffee, matcha and tea together.
      backpack.back()->sel = sel;
    }
    brewPickedIngredients();
    EXPECT_EQ(message, c.error);
    EXPECT_EQ(backpack.size(), c.carried.size());
    EXPECT_EQ(gameState, "play");
    EXPECT_EQ(brewCount, 0);
    EXPECT_TRUE(recipeBook.empty());
    EXPECT_TRUE(worldItems.empty());
  }
}

// The guest gets the result and loses the ingredients as usual, but adds nothing to the world and
// makes no draw, since the regrowth is not done on this side.
TEST_F(Brewing, AGuestAsksTheHostToRegrow) {
  coopRole = "guest";
  uint64_t before = rngState;
  pick({{"coffee", 50}, {"coffee", 50}, {"coffee", 50}});
  brewPickedIngredients();
  EXPECT_EQ(gameState, "result");
  EXPECT_TRUE(backpack.empty());
  EXPECT_TRUE(worldItems.empty());
  EXPECT_EQ(rngState, before);
}

// Closing goes straight back to play when there are no pages to show. With pages waiting, the
// pending list is given up, so closing a later result cannot show them a second time.
TEST(BrewResult, ClosingShowsUnlockedPagesFirst) {
  gameState = "result";
  pendingStoryPages = std::vector<std::string>{};
  closeBrewResult();
  EXPECT_EQ(gameState, "play");
  EXPECT_TRUE(pendingStoryPages);  // an empty list stays

  gameState = "result";
  pendingStoryPages = std::vector<std::string>{"page"};
  closeBrewResult();
  EXPECT_FALSE(pendingStoryPages);  // handed to the story overlay
}
