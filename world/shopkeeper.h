#pragma once
// The shopkeeper at the stall: nearness, the trading screen and its menu.

#include <string>
#include <vector>

#include "world/menu_entry.h"

extern double shopkeeperSpeechTimer;

bool isNearShopkeeper(double range);
void openShopkeeper();
std::vector<MenuEntry> shopkeeperMenuItems();
void doShopkeeperAction(const std::string& action);
