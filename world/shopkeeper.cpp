#include "world/shopkeeper.h"

double shopkeeperSpeechTimer = 0;

// The stall stands empty until the shopkeeper arrives.
bool isNearShopkeeper(double) { return false; }
void openShopkeeper() {}
std::vector<MenuEntry> shopkeeperMenuItems() { return {}; }
void doShopkeeperAction(const std::string&) {}
