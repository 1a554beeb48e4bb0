#include "world/brew_picks.h"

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
  if (item->kind == "berry") return false;
  std::vector<std::shared_ptr<Item>> candidate = brewPicks();
  if (candidate.size() >= MAX_BREW_PICKS) return false;
  candidate.push_back(item);
  if (candidate.size() == 1 || allOneKind(candidate) || startsBlossomPattern(candidate)) {
    item->sel = static_cast<int>(candidate.size());
    return true;
  }
  return false;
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
