#pragma once
// The co-op menus and the games found on the local network.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "world/menu_entry.h"

struct FoundGame {
  std::string address;
};

// The games that answered on the local network, by address, and the sorted copy the find
// screen's rows point into.
extern std::map<std::string, FoundGame> foundGames;
extern std::vector<FoundGame> foundGameList;

std::vector<MenuEntry> coopMenuItems();
std::vector<MenuEntry> coopFindMenuItems();
// The found game behind the action "join" + n, 1-based.
std::optional<FoundGame> foundGameAt(int n);
