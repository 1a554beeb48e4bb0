#include "coop/found_games.h"

std::map<std::string, FoundGame> foundGames;
std::vector<FoundGame> foundGameList;

// The co-op screens have no rows until their menus are built.
std::vector<MenuEntry> coopMenuItems() { return {}; }
std::vector<MenuEntry> coopFindMenuItems() { return {}; }
std::optional<FoundGame> foundGameAt(int) { return std::nullopt; }
