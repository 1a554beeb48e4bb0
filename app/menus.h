#pragma once
// Menus as data: the rows of each screen's menu, chosen by game state. Where the rows sit
// is the screens' business (view/menu_layout.h). The builders write into a list the caller
// keeps (see putMenuRow), so the shell's frame rebuilds its menu without the heap.

#include <array>
#include <optional>
#include <vector>

#include "world/menu_entry.h"
#include "world/wrapped_index.h"

inline const std::array<MenuEntry, 1> HOWTO_MENU{{{"Back", "menu"}}};

extern bool confirmNewGame;  // "New Game" was pressed once while a save exists

void buildMainMenu(std::vector<MenuEntry>& rows);
void buildPauseMenu(std::vector<MenuEntry>& rows);
// Makes rows the current state's menu; false, with rows emptied, for a state without one.
bool fillMenuForState(std::vector<MenuEntry>& rows);
// The current state's menu in a list of its own; nothing for a state without one.
std::optional<std::vector<MenuEntry>> menuEntriesForState();
