#include "world/brew_picks.h"

// Nothing can be picked until the pick rules are built.
bool tryAddBrewPick(const std::shared_ptr<Item>&) { return false; }
void toggleBrewPick(int) {}
std::vector<std::shared_ptr<Item>> brewPicks() { return {}; }
void clearBrewPicks() {}
