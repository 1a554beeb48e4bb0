#include "world/brew_picks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "runtime/value/value.h"
#include "view/messages.h"
#include "world/berries.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/table_sort.h"

namespace {

// The one mixed combination that may be picked, in this order: the secret latte.
constexpr std::array<std::string_view, MAX_BREW_PICKS> BLOSSOM_PATTERN{"tea", "matcha", "tea"};

bool allOneKind(const std::vector<std::shared_ptr<Item>>& items) {
  for (const auto& item : items) {
    if (item->kind != items.front()->kind) return false;
  }
  return true;
}

// Whether the kinds, in order, are the first items.size() kinds of the blossom pattern.
bool startsBlossomPattern(const std::vector<std::shared_ptr<Item>>& items) {
  if (items.size() > BLOSSOM_PATTERN.size()) return false;
  for (size_t i = 0; i < items.size(); i++) {
    if (items[i]->kind != BLOSSOM_PATTERN[i]) return false;
  }
  return true;
}

// Whether the item may follow the picks, in pick order, by the pick rules: never a berry,
// at most three, and all of one kind or the start of the blossom pattern.
bool mayFollow(std::vector<std::shared_ptr<Item>>& picks, const std::shared_ptr<Item>& item) {
  if (item->kind == "berry" || picks.size() >= MAX_BREW_PICKS) return false;
  picks.push_back(item);
  bool allowed = picks.size() == 1 || allOneKind(picks) || startsBlossomPattern(picks);
  picks.pop_back();
  return allowed;
}

}  // namespace

void sortBrewPicks(std::vector<std::shared_ptr<Item>>& picks, int first, int last) {
  tableSort(picks, first, last,
            [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) { return a->sel < b->sel; });
}

std::vector<std::shared_ptr<Item>> brewPicks() {
  std::vector<std::shared_ptr<Item>> picks;
  collectBrewPicks(picks);
  return picks;
}

void collectBrewPicks(std::vector<std::shared_ptr<Item>>& picks) {
  picks.clear();
  for (const auto& item : backpack) {
    if (item->sel != 0) picks.push_back(item);
  }
  sortBrewPicks(picks, 1, static_cast<int>(picks.size()));
}

void renumberBrewPicks() {
  int n = 0;
  for (const auto& item : brewPicks()) item->sel = ++n;
}

std::string brewPickRecipe() { return recipeOfPicks(brewPicks()); }

std::string recipeOfPicks(const std::vector<std::shared_ptr<Item>>& picks) {
  if (picks.size() == BLOSSOM_PATTERN.size() && startsBlossomPattern(picks)) return "blossom";
  if (picks.empty() || !allOneKind(picks)) return "";
  return picks.front()->kind;
}

bool tryAddBrewPick(const std::shared_ptr<Item>& item) {
  std::vector<std::shared_ptr<Item>> picks = brewPicks();
  if (!mayFollow(picks, item)) return false;
  item->sel = static_cast<int>(picks.size()) + 1;
  return true;
}

void settleLoadedBrewPicks() {
  bool saved = std::any_of(backpack.begin(), backpack.end(), [](const auto& item) { return item->sel != 0; });
  if (!saved) {
    // Each item is offered in bag order, as tryAddBrewPick would, but against the picks
    // made so far rather than a walk through the whole bag for each one.
    std::vector<std::shared_ptr<Item>> picks;
    for (const auto& item : backpack) {
      if (!mayFollow(picks, item)) continue;
      picks.push_back(item);
      item->sel = static_cast<int>(picks.size());
    }
    return;
  }
  // The first item in each place 1..3 keeps it; a berry, any other place, and a second
  // item in a place are no picks. The rest are numbered 1..n in their order.
  std::array<std::shared_ptr<Item>, MAX_BREW_PICKS> places;
  for (const auto& item : backpack) {
    int place = item->sel;
    item->sel = 0;
    if (item->kind == "berry" || place < 1 || place > MAX_BREW_PICKS) continue;
    std::shared_ptr<Item>& holder = places[static_cast<size_t>(place - 1)];
    if (!holder) holder = item;
  }
  int n = 0;
  for (const auto& item : places) {
    if (item) item->sel = ++n;
  }
}

void toggleBrewPick(int slot) {
  if (slot < 1 || slot > static_cast<int>(backpack.size())) return;
  std::shared_ptr<Item> item = backpack[static_cast<size_t>(slot - 1)];
  if (item->kind == "berry") {
    eatBerries(slot);
    return;
  }
  if (item->sel != 0) {
    item->sel = 0;
    renumberBrewPicks();
    showMessage("Removed from your brew picks.");
  } else if (tryAddBrewPick(item)) {
    showMessage("Picked for brewing (" + numberToText(item->sel) + "/" + numberToText(MAX_BREW_PICKS) + ").");
  } else if (brewPicks().size() < MAX_BREW_PICKS) {
    showError("That doesn't mix with your other picks!");
  } else {
    showError("You already picked " + numberToText(MAX_BREW_PICKS) + "! Un-pick one first.");
  }
  // Saved after a refusal as well, where nothing changed.
  saveGame();
}

void clearBrewPicks() {
  for (const auto& item : backpack) item->sel = 0;
  showMessage("Cleared your brew picks. Everything is still in your backpack.");
  saveGame();
}
