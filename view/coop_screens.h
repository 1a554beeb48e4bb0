#pragma once
// The co-op screens and the shopkeeper's trading screen.

#include "world/menu_entry.h"

void drawCoopScreen(MenuRows menu);
void drawFindCoopScreen(MenuRows menu);
void drawShopkeeperScreen(MenuRows menu);
