/*
 * Gives keys their meaning on the screens that have no menu list: play, backpack, settings,
 * achievements, book and brew result. handleScreenKey picks the handler by game state, and the
 * handlers move between screens by setting that state. Leaving for the pause menu or the
 * achievements first records where to return to, so the way back depends on where the player came
 * from. Settings buttons go through activateMenuAction, like menu rows.
 */
#include "app/play_keys.h"

#include "app/actions.h"
#include "app/menus.h"
#include "app/save/save_file.h"
#include "app/settings.h"
#include "coop/chat.h"
#include "coop/session.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/backpack.h"
#include "world/brew_picks.h"
#include "world/brewing.h"
#include "world/places.h"
#include "world/shopkeeper.h"
#include "world/sleep.h"
#include "world/state.h"

namespace {

constexpr double SHOPKEEPER_REACH = 80;
constexpr double BREW_STATION_REACH = 85;
constexpr int SLOTS = 9;
constexpr int SLOTS_PER_ROW = 3;


bool is(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

void toggleLantern() {
  // Outside the night phase the key changes nothing, so it can't put the lantern out by day
  // either.
  if (timeOfDay.phase != "night") {
    showError("The lantern only works at night. Wait for dark!");
    return;
  }
  lanternOn = !lanternOn;
  // Set on lighting and not cleared on putting out, so it records that the lantern has been lit;
  // checkAchievements runs after it.
  if (lanternOn) stats.lit = true;
  playSound("lantern", 0.8, 1);
  showMessage(lanternOn ? "Lantern lit!" : "Lantern put out.");
  checkAchievements();
}

double distanceTo(const Place& place) { return distanceBetween(player->x, player->y, place.x, place.y); }

// The first thing within reach is the one the action key uses.
void interact() {
  if (isNearShopkeeper(SHOPKEEPER_REACH)) {
    openShopkeeper();
    return;
  }
  // A pick-up uses up the key press. The check for a hero has to come before distanceTo, which
  // reads the player without testing it.
  if (interactPickUp() || !player) return;
  if (distanceTo(HOME) < BREW_STATION_REACH) {
    brewPickedIngredients();
  } else if (distanceTo(TENT) < TENT_REACH) {
    if (timeOfDay.phase == "night") {
      goToSleep();
    } else {
      showMessage("You're not sleepy yet. Sleep once night falls!");
    }
  } else {
    showMessage("Nothing here. Sniff around for aroma!");
  }
}

void settingsKey(const std::string& name) {
  int rows = int(SETTINGS_ROWS.size());
  if (is(name, {"w", "up"})) {
    menuIndex = wrappedIndex(menuIndex, -1, rows);
  } else if (is(name, {"s", "down"})) {
    menuIndex = wrappedIndex(menuIndex, 1, rows);
  } else if (is(name, {"a", "left"})) {
    adjustSetting(menuIndex, -1);
  } else if (is(name, {"d", "right"})) {
    adjustSetting(menuIndex, 1);
  } else if (is(name, {"return", "space", "e"})) {
    // The selection may come from another screen, so it is checked before it indexes the rows.
    if (menuIndex < 1 || menuIndex > rows) return;
    const SettingsRow& row = SETTINGS_ROWS[size_t(menuIndex - 1)];
    if (row.kind == "button") {
      activateMenuAction(std::string(row.action));
    } else if (row.kind == "name") {
      beginNameEdit();
    } else {
      // Toggles, colours and sliders all take one step forward, the same as pressing right.
      adjustSetting(menuIndex, 1);
    }
  } else if (name == "escape") {
    // The action also saves a changed profile before it returns to the screen the settings were
    // opened from.
    activateMenuAction("back");
  }
}

void packKey(const std::string& name) {
  if (is(name, {"i", "escape"})) {
    gameState = "play";
  } else if (is(name, {"a", "left"})) {
    backpackCursor = wrappedIndex(backpackCursor, -1, SLOTS);
  } else if (is(name, {"d", "right"})) {
    backpackCursor = wrappedIndex(backpackCursor, 1, SLOTS);
  } else if (is(name, {"w", "up"})) {
    backpackCursor = wrappedIndex(backpackCursor, -SLOTS_PER_ROW, SLOTS);
  } else if (is(name, {"s", "down"})) {
    // A step of one row keeps the column, even when it wraps: down from slot 8 is 8 + 3 = 11,
    // which comes round to 2.
    backpackCursor = wrappedIndex(backpackCursor, SLOTS_PER_ROW, SLOTS);
  } else if (is(name, {"return", "space", "e"})) {
    toggleBrewPick(backpackCursor);
  } else if (is(name, {"x", "q"})) {
    // The cursor moves over all nine slots, filled or not, so a drop needs an item under it: with
    // 4 items, slots 5 to 9 do nothing.
    if (backpackCursor <= int(backpack.size())) dropFromBackpack(backpackCursor);
  }
}

void playKey(const std::string& name) {
  if (name == "escape") {
    pauseGame();
  } else if (name == "t") {
    if (!coopRole.empty()) beginChatTyping();
  } else if (name == "b") {
    gameState = "book";
  } else if (name == "i") {
    gameState = "pack";
    backpackCursor = 1;
  } else if (name == "tab") {
    // This way in starts from play, so closing the screen must not use a return state left by a
    // menu.
    achievementsReturnState = "play";
    gameState = "ach";
  } else if (name == "l") {
    toggleLantern();
  } else if (name == "q") {
    if (!brewPicks().empty()) clearBrewPicks();
  } else if (is(name, {"e", "space"})) {
    interact();
  }
}

}  // namespace

void pauseGame() {
  // Recorded before the state is overwritten. Pausing can start from the brew result as well as
  // from play, and "Resume" goes back to whichever it was.
  pauseReturnState = gameState;
  gameState = "paused";
  menuIndex = 1;
  // A question left standing from an earlier pause would let one press erase.
  eraseAskedBy.clear();
  saveGame();
}

void handleScreenKey(const std::string& name) {
  if (gameState == "ach") {
    if (is(name, {"escape", "tab"})) gameState = achievementsReturnState;
  } else if (gameState == "settings") {
    settingsKey(name);
  } else if (gameState == "pack") {
    packKey(name);
  } else if (gameState == "book") {
    if (is(name, {"b", "escape"})) gameState = "play";
  } else if (gameState == "result") {
    if (is(name, {"return", "space", "e", "r"})) {
      closeBrewResult();
    } else if (name == "escape") {
      pauseGame();
    }
  } else {
    // Takes every state not named above; handleKeyPressed has already dealt with sleep, the story
    // and the states that have a menu.
    playKey(name);
  }
}
