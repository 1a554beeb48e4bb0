/*
 * Checks how items travel between the ground and the backpack, and the names and messages shown on
 * the way. A pick-up starts with heroAt and lay, then interactPickUp searches worldItems around
 * the player; tests that call takeIntoBackpack directly skip that search. dropFromBackpack goes
 * the other way and takes a slot number counted from 1. The functions share global state (player,
 * worldItems, backpack, message, rngState), so a test sets what it needs and counts on the rest,
 * such as an empty backpack, being at its defaults. Draws are counted through rngState, because an
 * extra or missing draw would shift the random numbers that follow.
 */
#include "world/backpack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coop/session.h"
#include "tests/played_sounds.h"
#include "tests/rng_back.h"
#include "world/brew_picks.h"
#include "world/random.h"
#include "world/state.h"

namespace {

std::shared_ptr<Item> itemOf(const std::string& kind, double q, double x = 0, double y = 0) {
  auto item = std::make_shared<Item>();
  item->kind = kind;
  item->q = q;
  item->x = x;
  item->y = y;
  return item;
}

// Returns the same pointer the world list holds, so a test can check by identity that this very
// item was moved and not a copy.
std::shared_ptr<Item> lay(const std::string& kind, double q, double x, double y) {
  worldItems.push_back(itemOf(kind, q, x, y));
  return worldItems.back();
}

// emplace replaces any earlier player, so values left from a previous case in a loop do not carry
// over.
void heroAt(double x, double y) {
  player.emplace();
  player->x = x;
  player->y = y;
}

}  // namespace

// The distances are 40, 30 and 30. The coffee loses although it comes first in the list, and the
// tie goes to the matcha because an equally near later item must not replace it.
TEST(Backpack, PickUpTakesTheNearestItemAndTheFirstOfEqualOnes) {
  heroAt(1000, 1000);
  lay("coffee", 10, 1040, 1000);
  auto first = lay("matcha", 20, 1000, 1030);
  lay("tea", 30, 970, 1000);  // as near as the matcha, later in the list
  EXPECT_TRUE(interactPickUp());
  ASSERT_EQ(backpack.size(), 1u);
  EXPECT_EQ(backpack[0], first);
  EXPECT_EQ(worldItems.size(), 2u);
  EXPECT_EQ(message, "Picked up: Camellia sinensis (quality 20)");
}

TEST(Backpack, ReachEndsJustShortOfFortyFive) {
  heroAt(1000, 1000);
  lay("coffee", 10, 1045, 1000);
  EXPECT_FALSE(interactPickUp());
  EXPECT_TRUE(backpack.empty());
  // The first coffee still lies exactly 45 away, so quality 11 in the backpack proves that the
  // nearer one was taken.
  lay("coffee", 11, 1000, 1044.99);
  EXPECT_TRUE(interactPickUp());
  ASSERT_EQ(backpack.size(), 1u);
  EXPECT_EQ(backpack[0]->q, 11);
}

// The call returns true although nothing is taken: an item in reach counts as handled even when it
// is refused. Running the loop for a guest too shows that a full backpack gives the same refusal
// in either role.
TEST(Backpack, AFullBackpackRefusesAndLosesNothing) {
  heroAt(1000, 1000);
  for (int i = 0; i < 9; i++) backpack.push_back(itemOf("coffee", i));
  auto near = lay("tea", 80, 1010, 1000);
  for (const char* role : {"", "guest"}) {
    coopRole = role;
    EXPECT_TRUE(interactPickUp());
    EXPECT_EQ(message, "Your backpack is full (9/9)! Press I to drop something.");
    EXPECT_EQ(backpack.size(), 9u);
    ASSERT_EQ(worldItems.size(), 1u);
    EXPECT_EQ(worldItems[0], near);
  }
}

TEST(Backpack, AGuestOnlyAsksTheHost) {
  heroAt(1000, 1000);
  lay("coffee", 10, 1000, 1000);
  coopRole = "guest";
  // Taking an item makes a draw for its sound, so an unchanged state shows that the guest has not
  // taken anything yet, although the call returns true.
  uint64_t before = rngState;
  EXPECT_TRUE(interactPickUp());
  EXPECT_EQ(worldItems.size(), 1u);
  EXPECT_TRUE(backpack.empty());
  EXPECT_EQ(rngState, before);
}

TEST(Backpack, TakingMakesOneDrawAndPlaysThePickupSound) {
  listenForSounds();
  settings.sfx = 1;
  rngState = rngback::stateBeforeDraw(uint64_t(1) << 51);  // the next draw is 0.5
  takeIntoBackpack(itemOf("coffee", 57));
  EXPECT_EQ(rngback::drawsBetween(rngback::stateBeforeDraw(uint64_t(1) << 51), rngState), 1);
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "pickup");
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  // The draw of one half sits in the middle of the random pitch range and must leave the pitch at
  // exactly 1.
  EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
}

// The coffee becomes pick 1. Matcha does not mix with a coffee pick and berries are not brewable,
// so both are only stored. The messages also fix the number format: 57 has no decimals, 62.5 keeps
// its one.
TEST(Backpack, TheMessageSaysWhetherTheItemJoinedThePicks) {
  takeIntoBackpack(itemOf("coffee", 57));
  EXPECT_EQ(message, "Picked up: Coffee bean (quality 57)");
  EXPECT_EQ(backpack[0]->sel, 1);
  takeIntoBackpack(itemOf("matcha", 62.5));
  EXPECT_EQ(message, "Picked up: Camellia sinensis (quality 62.5) - stored in your backpack");
  EXPECT_EQ(backpack[1]->sel, 0);
  takeIntoBackpack(itemOf("berry", 40));
  EXPECT_EQ(message, "Picked up: Berries (quality 40) - stored in your backpack");
}

TEST(Backpack, AHiddenIngredientIsCountedOnceAndByFireflyLightOnlyWithFireflies) {
  struct Case {
    const char* phase;
    bool fireflies;
    bool flyfind;
  };
  const Case cases[] = {{"night", true, true}, {"night", false, false}, {"day", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + (c.fireflies ? " fireflies" : ""));
    // The count has to restart for each case, since each expects the message to say 1/7.
    stats = ProgressStats{};
    backpack.clear();
    timeOfDay.phase = c.phase;
    timeOfDay.t = 300;
    settings.fireflies = c.fireflies;
    auto item = itemOf("coffee", 97);
    item->hidden = true;
    takeIntoBackpack(item);
    EXPECT_EQ(message, "You found a HIDDEN ingredient! (1/7)  Quality 97");
    EXPECT_EQ(stats.hidden, 1);
    // Taking the item clears its hidden mark; otherwise dropping it and picking it up again would
    // count it twice.
    EXPECT_FALSE(item->hidden);
    EXPECT_EQ(stats.flyfind, c.flyfind);
  }
}

TEST(Backpack, TheBlueFlowerIsSpecialOnlyTheFirstTime) {
  heroAt(1000, 1000);
  auto flower = itemOf("tea", 100);
  flower->blue = true;
  flower->hidden = true;
  takeIntoBackpack(flower);
  EXPECT_EQ(message, "You found the SECRET BLUE FLOWER! It glows softly in your hands.  Quality 100");
  EXPECT_TRUE(storyFlags["bluefound"]);
  // The flower was marked hidden as well, yet it must not raise the count of hidden ingredients.
  EXPECT_EQ(stats.hidden, 0);
  EXPECT_EQ(flower->sel, 1);

  // Dropped, it is an ordinary item; with a coffee picked first it no longer fits the picks.
  backpack.insert(backpack.begin(), itemOf("coffee", 50));
  backpack[0]->sel = 1;
  // The coffee now in front is pick 1, so the flower moves to pick 2 by hand to keep the numbers
  // unique. It also sits in slot 2 now, which is the slot dropped next.
  flower->sel = 2;
  dropFromBackpack(2);
  EXPECT_FALSE(flower->hidden);
  // The drop threw it 55 away, beyond the pick-up reach of 45, so it is put back at the hero's
  // feet.
  worldItems[0]->x = 1000;
  worldItems[0]->y = 1000;
  EXPECT_TRUE(interactPickUp());
  EXPECT_EQ(message, "Picked up: Secret blue flower (quality 100) - stored in your backpack");
  EXPECT_TRUE(flower->blue);
}

TEST(Backpack, NineItemsMarkThePackedAchievement) {
  for (int i = 0; i < 8; i++) takeIntoBackpack(itemOf("berry", i));
  EXPECT_FALSE(stats.packed);
  takeIntoBackpack(itemOf("berry", 8));
  EXPECT_TRUE(stats.packed);
}

// Berries do not land anywhere, so no direction has to be drawn.
TEST(Backpack, DroppingBerriesThrowsThemAwayWithoutADraw) {
  heroAt(1000, 1000);
  backpack.push_back(itemOf("berry", 30));
  uint64_t before = rngState;
  dropFromBackpack(1);
  EXPECT_EQ(rngState, before);
  EXPECT_TRUE(backpack.empty());
  EXPECT_TRUE(worldItems.empty());
  EXPECT_EQ(message, "You tossed the berries away.");
}

// The landing point is 55 away in a drawn direction and then held inside the world's margins. From
// x 8960 a throw along +x would reach 9015 and is held at 8970. From x 40 a draw of one half gives
// the angle 3.14, which would reach about -15 and is held at 30, while y keeps its tiny offset.
TEST(Backpack, DroppingLandsFiftyFiveAwayInsideTheWorld) {
  struct Case {
    double heroX, heroY;
    uint64_t draw;  // the draw, in 2^-52 units
    double x, y;
  };
  // A draw of 0 points along +x; a quarter of 6.28 points almost straight down.
  const Case cases[] = {
      {1000, 1000, 0, 1055, 1000},
      {8960, 6960, 0, 8970, 6960},
      {40, 3000, uint64_t(1) << 51, 30, 3000 + 55 * std::sin(3.14)},
  };
  for (const Case& c : cases) {
    heroAt(c.heroX, c.heroY);
    worldItems.clear();
    auto item = itemOf("matcha", 44);
    item->hidden = true;
    item->sel = 2;
    backpack.assign({item});
    uint64_t start = rngback::stateBeforeDraw(c.draw);
    rngState = start;
    dropFromBackpack(1);
    EXPECT_EQ(rngback::drawsBetween(start, rngState), 1);
    ASSERT_EQ(worldItems.size(), 1u);
    EXPECT_EQ(worldItems[0], item);
    EXPECT_DOUBLE_EQ(item->x, c.x);
    EXPECT_DOUBLE_EQ(item->y, c.y);
    EXPECT_FALSE(item->hidden);
    EXPECT_EQ(item->sel, 0);
    EXPECT_EQ(message, "Dropped Camellia sinensis (quality 44).");
  }
}

// The guest's backpack loses the item and the direction is still drawn, but the local world list
// stays empty.
TEST(Backpack, ADropAsGuestStillDrawsButLeavesTheWorldToTheHost) {
  heroAt(1000, 1000);
  coopRole = "guest";
  backpack.push_back(itemOf("coffee", 10));
  uint64_t start = rngState;
  dropFromBackpack(1);
  EXPECT_EQ(rngback::drawsBetween(start, rngState), 1);
  EXPECT_TRUE(backpack.empty());
  EXPECT_TRUE(worldItems.empty());
}

// The teas are picks 1, 2 and 3. Dropping the middle one must close the gap, so the tea of quality
// 3 becomes pick 2.
TEST(Backpack, DroppingAPickRenumbersTheRest) {
  heroAt(1000, 1000);
  for (double q : {1, 2, 3}) {
    backpack.push_back(itemOf("tea", q));
    tryAddBrewPick(backpack.back());
  }
  dropFromBackpack(2);
  ASSERT_EQ(backpack.size(), 2u);
  EXPECT_EQ(backpack[0]->sel, 1);
  EXPECT_EQ(backpack[1]->sel, 2);
  EXPECT_EQ(backpack[1]->q, 3);
}

// Slots count from 1, so with one item both 0 and 2 are outside. They must leave the random state
// and the message alone too.
TEST(Backpack, SlotsOutsideTheBackpackDropNothing) {
  heroAt(1000, 1000);
  backpack.push_back(itemOf("coffee", 10));
  uint64_t before = rngState;
  dropFromBackpack(0);
  dropFromBackpack(2);
  EXPECT_EQ(backpack.size(), 1u);
  EXPECT_EQ(rngState, before);
  EXPECT_EQ(message, "");
}

// A flower's colour follows from its quality: 90, 91 and 92 give three different ones. The blue
// mark overrides that, and an unknown kind falls back to the coffee name. A quality too large for
// any integer type and one that is not a number must still give a name.
TEST(Backpack, DisplayNames) {
  struct Case {
    const char* kind;
    double q;
    bool blue;
    const char* name;
  };
  const Case cases[] = {
      {"tea", 90, false, "Yellow flower"},     {"tea", 91, false, "Pink flower"},
      {"tea", 92, false, "Red flower"},        {"tea", 100, true, "Secret blue flower"},
      {"berry", 50, false, "Berries"},         {"coffee", 50, false, "Coffee bean"},
      {"matcha", 50, false, "Camellia sinensis"}, {"mystery", 50, false, "Coffee bean"},
      {"tea", 2.378289598325507e+235, false, "Red flower"}, {"tea", NAN, false, "Yellow flower"},
  };
  for (const Case& c : cases) {
    auto item = itemOf(c.kind, c.q);
    item->blue = c.blue;
    EXPECT_EQ(itemDisplayName(*item), c.name) << c.kind << " " << c.q;
  }
}

TEST(Backpack, DistanceAndCapitals) {
  EXPECT_EQ(distanceBetween(0, 0, 3, 4), 5);
  EXPECT_EQ(distanceBetween(3, 4, 0, 0), 5);
  const std::pair<std::string, std::string> cases[] = {
      {"flower tea", "Flower tea"}, {"Coffee", "Coffee"}, {"", ""}, {"3d", "3d"}, {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}};
  // The pair is copied because capitalizeFirst changes its argument in place as well as returning
  // it, and the second check relies on that. Text that starts with a digit or a non-ASCII letter
  // stays as it is.
  for (auto [text, capitalized] : cases) {
    EXPECT_EQ(capitalizeFirst(text), capitalized);
    EXPECT_EQ(text, capitalized);
  }
}
