#pragma once
// The co-op screens and the shopkeeper's trading screen.

void drawCoopScreen();
void drawFindCoopScreen();
void drawShopkeeperScreen();
