#pragma once
// Menus as data: the rows of each screen's menu, chosen by game state. Where the rows sit
// is the screens' business (view/menu_layout.h).

#include <array>
#include <optional>
#include <vector>

#include "world/menu_entry.h"
#include "world/wrapped_index.h"

inline const std::array<MenuEntry, 1> HOWTO_MENU{{{"Back", "menu"}}};

extern bool confirmNewGame;  // "New Game" was pressed once while a save exists

std::vector<MenuEntry> buildMainMenu();
std::vector<MenuEntry> buildPauseMenu();
// The current state's menu; nothing for a state without one.
std::optional<std::vector<MenuEntry>> menuEntriesForState();
