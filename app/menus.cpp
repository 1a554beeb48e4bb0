/*
 * Builds the rows of the menu that belongs to the current game state, each pairing a label with
 * the action word that activateMenuAction will receive. The same builders serve drawing, hit tests
 * and keys, so all three agree on the row order. Each builder overwrites a list from its start,
 * then cuts it to length, because the list may still hold a longer menu.
 */
#include "app/menus.h"

#include <string>

#include "coop/found_games.h"
#include "coop/session.h"
#include "world/clothes.h"
#include "world/shopkeeper.h"
#include "world/state.h"

std::string eraseAskedBy;

namespace {

struct RowText {
  std::string_view label;
  std::string_view action;
};

// The title menu's rows after the ones that depend on a save.
constexpr RowText MAIN_MENU_TAIL[] = {{"Co-op", "coop"},         {"Shop", "shop"},         {"Achievements", "ach"},
                                      {"How to play", "howto"}, {"Settings", "settings"}, {"Quit", "quit"}};

// A row that erases shows the question while it stands.
void putErasingRow(std::vector<MenuEntry>& rows, size_t n, std::string_view label, std::string_view action) {
  putMenuRow(rows, n, eraseAskedBy == action ? ERASE_QUESTION : label, action);
}

void buildShopMenu(std::vector<MenuEntry>& rows) {
  size_t n = 0;
  for (; n < WARDROBE.size(); n++) {
    putMenuRow(rows, n, WARDROBE[n].name, "shop");
    // Numbers are 1-based: the first item sends "shop1", which the dispatcher reads back as row 1
    // and selects again.
    rows[n].action.append(std::to_string(n + 1));
  }
  putMenuRow(rows, n++, "Back", "menu");
  rows.resize(n);
}

}  // namespace

void buildMainMenu(std::vector<MenuEntry>& rows) {
  size_t n = 0;
  if (hasSave) {
    putMenuRow(rows, n++, "Continue", "continue");
    // Must stay the second row: startNewGame puts the selection back on row 2 when it asks, so
    // that the next press answers.
    putErasingRow(rows, n++, "New Game", "new");
  } else {
    // Sends the same word as "New Game", but with no save there is nothing to ask about.
    putMenuRow(rows, n++, "Play", "new");
  }
  for (const RowText& row : MAIN_MENU_TAIL) putMenuRow(rows, n++, row.label, row.action);
  rows.resize(n);
}

void buildPauseMenu(std::vector<MenuEntry>& rows) {
  bool alone = coopRole.empty();
  size_t n = 0;
  putMenuRow(rows, n++, "Resume", "resume");
  // Also tied to row 2, by restartForest. In co-op the row is left out and the later ones move up.
  if (alone) putErasingRow(rows, n++, "Restart forest", "restart");
  putMenuRow(rows, n++, "Achievements", "ach");
  putMenuRow(rows, n++, "Settings", "settings");
  putMenuRow(rows, n++, alone ? "Main menu" : "Leave co-op", "menu");
  putMenuRow(rows, n++, "Leave game", "quit");
  rows.resize(n);
}

bool fillMenuForState(std::vector<MenuEntry>& rows) {
  if (gameState == "menu") {
    buildMainMenu(rows);
  } else if (gameState == "paused") {
    buildPauseMenu(rows);
  } else if (gameState == "howto") {
    for (size_t i = 0; i < HOWTO_MENU.size(); i++) putMenuRow(rows, i, HOWTO_MENU[i].label, HOWTO_MENU[i].action);
    rows.resize(HOWTO_MENU.size());
  } else if (gameState == "shop") {
    buildShopMenu(rows);
  } else if (gameState == "coop") {
    coopMenuItems(rows);
  } else if (gameState == "coopfind") {
    coopFindMenuItems(rows);
  } else if (gameState == "vezuv") {
    shopkeeperMenuItems(rows);
  } else {
    rows.clear();
    return false;
  }
  return true;
}

std::optional<std::vector<MenuEntry>> menuEntriesForState() {
  std::vector<MenuEntry> rows;
  if (!fillMenuForState(rows)) return std::nullopt;
  return rows;
}
