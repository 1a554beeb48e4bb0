#include "world/brew_picks.h"

// No item becomes a pick until the pick rules are built.
bool tryAddBrewPick(const std::shared_ptr<Item>&) { return false; }
