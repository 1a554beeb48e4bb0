#pragma once
// Uncle Vezuv at the berry stall: whether the hero is in talking range, opening his screen,
// its menu rows, what each row does and the line he answers with.

#include <string>
#include <vector>

#include "world/menu_entry.h"

// The line he is saying, shown in his speech bubble and on his screen.
extern std::string shopkeeperSpeech;
// Seconds the bubble stays; every line sets it anew.
extern double shopkeeperSpeechTimer;

// Whether the hero is nearer than range + 30 to the stall's talk point.
bool isNearShopkeeper(double range);
void openShopkeeper();
// His menu, written into a kept list (see putMenuRow).
void shopkeeperMenuItems(std::vector<MenuEntry>& rows);
// Runs the action word of one of his rows; any word he does not know ends the talk.
void doShopkeeperAction(const std::string& action);
