#include "world/brew_picks.h"

// Nothing can be picked until picking exists.
void toggleBrewPick(int) {}
std::vector<std::shared_ptr<Item>> brewPicks() { return {}; }
void clearBrewPicks() {}
