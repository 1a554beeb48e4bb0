#include "app/menus.h"

#include <string>

#include "coop/found_games.h"
#include "coop/session.h"
#include "world/shopkeeper.h"
#include "world/state.h"
#include "world/clothes.h"

int menuIndex = 1;
bool confirmNewGame = false;
bool resetArmed = false;

std::vector<MenuEntry> buildMainMenu() {
  std::vector<MenuEntry> rows;
  if (hasSave) {
    rows.push_back({"Continue", "continue"});
    rows.push_back({confirmNewGame ? "Erase & start over?" : "New Game", "new"});
  } else {
    rows.push_back({"Play", "new"});
  }
  rows.insert(rows.end(), {{"Co-op", "coop"},
                           {"Shop", "shop"},
                           {"Achievements", "ach"},
                           {"How to play", "howto"},
                           {"Settings", "settings"},
                           {"Quit", "quit"}});
  return rows;
}

std::vector<MenuEntry> buildPauseMenu() {
  bool alone = coopRole.empty();
  std::vector<MenuEntry> rows{{"Resume", "resume"}};
  if (alone) rows.push_back({"Restart forest", "restart"});
  rows.push_back({"Achievements", "ach"});
  rows.push_back({"Settings", "settings"});
  rows.push_back({alone ? "Main menu" : "Leave co-op", "menu"});
  rows.push_back({"Leave game", "quit"});
  return rows;
}

namespace {

std::vector<MenuEntry> buildShopMenu() {
  std::vector<MenuEntry> rows;
  for (size_t i = 0; i < WARDROBE.size(); i++) {
    rows.push_back({std::string(WARDROBE[i].name), "shop" + std::to_string(i + 1)});
  }
  rows.push_back({"Back", "menu"});
  return rows;
}

}  // namespace

std::optional<std::vector<MenuEntry>> menuEntriesForState() {
  if (gameState == "menu") return buildMainMenu();
  if (gameState == "paused") return buildPauseMenu();
  if (gameState == "howto") return std::vector<MenuEntry>(HOWTO_MENU.begin(), HOWTO_MENU.end());
  if (gameState == "shop") return buildShopMenu();
  if (gameState == "coop") return coopMenuItems();
  if (gameState == "coopfind") return coopFindMenuItems();
  if (gameState == "vezuv") return shopkeeperMenuItems();
  return std::nullopt;
}

Rect menuButtonRect(int i) {
  double k = i - 1;
  if (gameState == "menu") {
    // Eight rows with a save must fit where seven sit without one.
    return buildMainMenu().size() == 8 ? Rect{290, 284 + 34 * k, 220, 31} : Rect{290, 284 + 40 * k, 220, 36};
  }
  if (gameState == "coop") return {270, 262 + 52 * k, 260, 44};
  if (gameState == "shop") {
    return i <= int(WARDROBE.size()) ? Rect{320, 112 + 84 * k, 420, 74} : Rect{290, 494, 220, 44};
  }
  if (gameState == "paused") return {290, 190 + 56 * k, 220, 46};
  if (gameState == "coopfind") return {230, 196 + 52 * k, 340, 44};
  if (gameState == "vezuv") return {360, 380 + 38 * k, 340, 32};
  return {290, 520, 220, 48};
}
