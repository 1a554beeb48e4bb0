/*
 * Checks which carried items may be brewed together and how the choice is numbered. A pick is not
 * stored apart: an item's sel is its place in the pick order, from 1 to 3, and 0 means not picked.
 * tryAddBrewPick and toggleBrewPick write these numbers, brewPicks collects the items in that
 * order, and brewPickRecipe names the result. Removing a pick has to renumber the others, because
 * the rules depend on the order as well as on the kinds.
 */
#include "world/brew_picks.h"

#include <gtest/gtest.h>

#include <sstream>

#include "world/state.h"

namespace {

// Puts the item in the backpack without picking it, so the slots follow the order of the calls.
std::shared_ptr<Item> carry(const std::string& kind, double q = 50) {
  auto item = std::make_shared<Item>();
  item->kind = kind;
  item->q = q;
  backpack.push_back(item);
  return item;
}

std::vector<std::string> picksKinds() {
  std::vector<std::string> kinds;
  for (const auto& item : brewPicks()) kinds.push_back(item->kind);
  return kinds;
}

}  // namespace

// Every order of up to three kinds that the rules let get that far: which of them become
// picks, offered one after another, and the recipe the picks then name.
TEST(BrewPicks, RulesAndRecipeNameForEveryCombination) {
  struct Case {
    const char* kinds;
    const char* accepted;  // y or n per offered item
    const char* recipe;
  };
  const Case cases[] = {
      {"coffee", "y", "coffee"},
      {"matcha", "y", "matcha"},
      {"tea", "y", "tea"},
      {"berry", "n", ""},
      {"coffee coffee", "yy", "coffee"},
      {"coffee matcha", "yn", "coffee"},
      {"coffee tea", "yn", "coffee"},
      {"matcha coffee", "yn", "matcha"},
      {"matcha matcha", "yy", "matcha"},
      {"matcha tea", "yn", "matcha"},
      {"tea coffee", "yn", "tea"},
      {"tea matcha", "yy", ""},
      {"tea tea", "yy", "tea"},
      {"tea berry", "yn", "tea"},
      {"coffee coffee coffee", "yyy", "coffee"},
      {"coffee coffee matcha", "yyn", "coffee"},
      {"coffee coffee tea", "yyn", "coffee"},
      {"matcha matcha matcha", "yyy", "matcha"},
      {"matcha matcha coffee", "yyn", "matcha"},
      {"matcha matcha tea", "yyn", "matcha"},
      {"tea tea tea", "yyy", "tea"},
      {"tea tea matcha", "yyn", "tea"},
      {"tea tea coffee", "yyn", "tea"},
      {"tea matcha tea", "yyy", "blossom"},
      {"tea matcha matcha", "yyn", ""},
      {"tea matcha coffee", "yyn", ""},
      {"coffee coffee coffee coffee", "yyyn", "coffee"},
      {"tea matcha tea tea", "yyyn", "blossom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    // The picks live in the items, so emptying the backpack also forgets the picks of the previous
    // case.
    backpack.clear();
    std::istringstream kinds(c.kinds);
    std::string kind;
    std::string accepted;
    int picked = 0;
    while (kinds >> kind) {
      auto item = carry(kind);
      bool added = tryAddBrewPick(item);
      accepted += added ? 'y' : 'n';
      // Accepted items must be numbered 1, 2, 3 without gaps, and a refused one must keep 0. For
      // "tea matcha tea" the numbers are 1, 2 and 3 and the recipe is blossom; after "tea matcha"
      // alone the recipe is still empty, since that pair is only its beginning.
      if (added) EXPECT_EQ(item->sel, ++picked);
      else EXPECT_EQ(item->sel, 0);
    }
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(brewPickRecipe(), c.recipe);
  }
}

TEST(BrewPicks, NoPicksNameNoRecipe) {
  carry("coffee");
  EXPECT_TRUE(brewPicks().empty());
  EXPECT_EQ(brewPickRecipe(), "");
}

// The pick numbers are 3, 1 and 2 for slots 1 to 3, so the order must come out as b, c, a. The
// unpicked tea is left out.
TEST(BrewPicks, PicksComeInPickOrderWhateverTheirSlots) {
  auto a = carry("coffee", 10);
  auto b = carry("coffee", 20);
  auto c = carry("coffee", 30);
  carry("tea");
  a->sel = 3;
  b->sel = 1;
  c->sel = 2;
  auto picks = brewPicks();
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0], b);
  EXPECT_EQ(picks[1], c);
  EXPECT_EQ(picks[2], a);
}

TEST(BrewPicks, ToggleShowsEachOutcome) {
  carry("tea");
  carry("matcha");
  carry("coffee");
  carry("tea");
  carry("tea");
  toggleBrewPick(1);
  EXPECT_EQ(message, "Picked for brewing (1/3).");
  toggleBrewPick(2);
  EXPECT_EQ(message, "Picked for brewing (2/3).");
  toggleBrewPick(3);
  EXPECT_EQ(message, "That doesn't mix with your other picks!");
  EXPECT_EQ(backpack[2]->sel, 0);
  toggleBrewPick(4);
  EXPECT_EQ(message, "Picked for brewing (3/3).");
  // This tea would not fit a finished blossom either, so the message shows that the limit of three
  // is checked before the mixing rules.
  toggleBrewPick(5);
  EXPECT_EQ(message, "You already picked 3! Un-pick one first.");
  EXPECT_EQ(backpack[4]->sel, 0);
  EXPECT_EQ(brewPickRecipe(), "blossom");
}

TEST(BrewPicks, UnpickingRenumbersAndTheRestMustStillFit) {
  auto tea = carry("tea");
  auto matcha = carry("matcha");
  carry("tea");
  toggleBrewPick(1);
  toggleBrewPick(2);
  // Toggling a picked slot takes it out again. The matcha moves up from pick 2 to pick 1, so later
  // items are judged as if matcha had been chosen first.
  toggleBrewPick(1);
  EXPECT_EQ(message, "Removed from your brew picks.");
  EXPECT_EQ(tea->sel, 0);
  EXPECT_EQ(matcha->sel, 1);
  // (matcha, tea) is neither one kind nor the start of the latte.
  toggleBrewPick(3);
  EXPECT_EQ(message, "That doesn't mix with your other picks!");
  EXPECT_EQ(picksKinds(), std::vector<std::string>{"matcha"});
}

TEST(BrewPicks, RenumberingKeepsTheOrder) {
  auto a = carry("coffee");
  auto b = carry("coffee");
  auto c = carry("coffee");
  // The numbers 3 and 1 have a gap, as after removing pick 2. They become 2 and 1, and the
  // unpicked item must stay at 0 instead of being given a number.
  a->sel = 3;
  c->sel = 1;
  b->sel = 0;
  renumberBrewPicks();
  EXPECT_EQ(c->sel, 1);
  EXPECT_EQ(a->sel, 2);
  EXPECT_EQ(b->sel, 0);
}

// Slots count from 1, so 0 and 2 both miss the single item. A message set beforehand shows that
// not even a refusal is reported.
TEST(BrewPicks, SlotsOutsideTheBackpackDoNothing) {
  carry("coffee");
  message = "before";
  toggleBrewPick(0);
  toggleBrewPick(2);
  EXPECT_EQ(message, "before");
  EXPECT_EQ(backpack[0]->sel, 0);
}

TEST(BrewPicks, BerriesAreNeverPicked) {
  carry("berry");
  toggleBrewPick(1);
  EXPECT_EQ(backpack[0]->sel, 0);
  EXPECT_TRUE(brewPicks().empty());
}

TEST(BrewPicks, ClearKeepsEveryItem) {
  for (int slot = 1; slot <= 3; slot++) {
    carry("matcha");
    toggleBrewPick(slot);
  }
  carry("coffee");
  // Makes sure there are three picks to clear; otherwise the checks below would pass without
  // proving anything.
  ASSERT_EQ(brewPicks().size(), 3u);
  clearBrewPicks();
  EXPECT_EQ(message, "Cleared your brew picks. Everything is still in your backpack.");
  EXPECT_EQ(backpack.size(), 4u);
  for (const auto& item : backpack) EXPECT_EQ(item->sel, 0);
}
