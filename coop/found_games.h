#pragma once
// The co-op menus and the games found on the local network.

#include <optional>
#include <string>
#include <vector>

#include "world/menu_entry.h"

struct FoundGame {
  std::string address;
};

std::vector<MenuEntry> coopMenuItems();
std::vector<MenuEntry> coopFindMenuItems();
// The found game behind the action "join" + n, 1-based.
std::optional<FoundGame> foundGameAt(int n);
