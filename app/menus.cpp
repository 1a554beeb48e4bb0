#include "app/menus.h"

#include <string>

#include "coop/found_games.h"
#include "coop/session.h"
#include "world/clothes.h"
#include "world/shopkeeper.h"
#include "world/state.h"

bool confirmNewGame = false;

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
