#pragma once
// Menus as data: the rows of each screen's menu, chosen by game state. Where the rows sit
// is the screens' business (view/menu_layout.h). The builders write into a list the caller
// keeps (see putMenuRow), so the shell's frame rebuilds its menu without the heap.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/menu_entry.h"
#include "world/wrapped_index.h"

inline const std::array<MenuEntry, 1> HOWTO_MENU{{{"Back", "menu"}}};

// The action of a row that erases the game in play ("new" over a save, "restart") after
// its first press, which only asked; empty while no question stands. Any other action
// drops the question.
extern std::string eraseAskedBy;
// What a row that erases asks on its first press, in place of its label.
inline constexpr std::string_view ERASE_QUESTION = "Erase & start over?";

void buildMainMenu(std::vector<MenuEntry>& rows);
void buildPauseMenu(std::vector<MenuEntry>& rows);
// Makes rows the current state's menu; false, with rows emptied, for a state without one.
bool fillMenuForState(std::vector<MenuEntry>& rows);
// The current state's menu in a list of its own; nothing for a state without one.
std::optional<std::vector<MenuEntry>> menuEntriesForState();
