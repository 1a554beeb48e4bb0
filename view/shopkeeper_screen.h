#pragma once
// The shopkeeper's talk screen, drawn over the world and his stall in design-area units:
// Uncle Vezuv, his current line, the player's coffee bits and his menu rows.

#include "world/menu_entry.h"

// His panel in design-area units.
inline constexpr Rect SHOPKEEPER_PANEL{60, 290, 680, 300};

void drawShopkeeperScreen(MenuRows menu);
