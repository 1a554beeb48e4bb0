#pragma once
// The co-op screens: hosting or finding a game, and the typed-address dialog.

#include "world/menu_entry.h"

void drawCoopScreen(MenuRows menu);
void drawFindCoopScreen(MenuRows menu);
