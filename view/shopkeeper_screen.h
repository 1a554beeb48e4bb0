#pragma once
// The shopkeeper's talk screen, drawn over the world and his stall in design-area units:
// Uncle Vezuv, his current line, the player's coffee bits and his menu rows.

#include "world/menu_entry.h"

void drawShopkeeperScreen(MenuRows menu);
