#include "coop/found_games.h"

// The co-op screens have no rows until their menus are built.
std::vector<MenuEntry> coopMenuItems() { return {}; }
std::vector<MenuEntry> coopFindMenuItems() { return {}; }
std::optional<FoundGame> foundGameAt(int) { return std::nullopt; }
