#include "app/actions.h"

#include <cstdlib>

#include "app/application.h"
#include "app/menus.h"
#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "app/settings.h"
#include "coop/found_games.h"
#include "coop/session.h"
#include "runtime/window/window.h"
#include "view/sound/playback.h"
#include "world/clothes.h"
#include "world/generation.h"
#include "world/shopkeeper.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// The number after a prefix as atoi reads it: leading digits, up to the first non-digit.
int numberAfter(const std::string& action, size_t prefixLength) { return std::atoi(action.c_str() + prefixLength); }

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Words for the shopkeeper begin with "vezuv", but his own rows and the escape key at his
// stall send "enoki" words: both must reach him, never the quit for unknown words.
bool isShopkeeperWord(const std::string& action) { return startsWith(action, "vezuv") || startsWith(action, "enoki"); }

// A row that would erase a game worth keeping asks first: its first press only puts the
// question on the row, which stays selected so the second press answers. True while it
// asks; false when the row may go ahead.
bool asksBeforeErasing(const char* action, int row, bool worthKeeping) {
  if (!worthKeeping || eraseAskedBy == action) {
    eraseAskedBy.clear();
    return false;
  }
  eraseAskedBy = action;
  menuIndex = row;
  return true;
}

void startNewGame() {
  if (asksBeforeErasing("new", 2, hasSave)) return;
  // A saved forest starts over with its progress, as the player has just agreed. Progress
  // kept from co-op games with no forest of one's own asks nothing and carries on.
  if (hasSave) deleteSaveFile();
  startNewForest(hasSave ? NewForestProgress::None : NewForestProgress::Kept);
  showStory(STORY_PAGES.intro, "play");
}

void continueGame() {
  if (loadSavedGame()) {
    gameState = "play";
  } else {
    hasSave = false;
  }
}

void restartForest() {
  if (asksBeforeErasing("restart", 2, true)) return;
  generateWorld();
  gameState = "play";
  saveGame();
}

std::string returnStateFromHere() { return gameState == "paused" ? "paused" : "menu"; }

void resetEverything() {
  if (resetArmed) {
    resetArmed = false;
    // No forest is left to go back to, nor one to share: "Back" leads to the title, as a
    // game left from the pause menu would.
    leaveCoop();
    eraseEverything();
    settingsReturnState = "menu";
    settingsNotice = "Everything was erased. Fresh start!";
    menuIndex = settingsRowIndex("back");
  } else {
    // The selection stays on the reset row so the second press confirms.
    resetArmed = true;
    menuIndex = settingsRowIndex("reset");
  }
}

struct MenuAction {
  const char* word;
  void (*run)();
};

const MenuAction MENU_ACTIONS[] = {
    {"new", startNewGame},
    {"continue", continueGame},
    {"restart", restartForest},
    {"resume", [] { gameState = pauseReturnState; }},
    {"ach",
     [] {
       achievementsReturnState = returnStateFromHere();
       // From the title no game is loaded: the progress shown is the saved one.
       if (gameState == "menu") loadSavedProgress();
       gameState = "ach";
     }},
    {"settings",
     [] {
       settingsReturnState = returnStateFromHere();
       settingsNotice.clear();
       gameState = "settings";
     }},
    {"howto", [] { gameState = "howto"; }},
    {"back",
     [] {
       if (profileDirty) saveProfile();
       gameState = settingsReturnState;
     }},
    {"menu",
     [] {
       saveGame();
       leaveCoop();
       gameState = "menu";
     }},
    {"shop",
     [] {
       shopMessage.clear();
       gameState = "shop";
     }},
    {"coop",
     [] {
       leaveCoop();
       coopStatus.clear();
       gameState = "coop";
     }},
    {"host", hostCoopGame},
    {"find", findCoopGames},
    {"typeaddr", [] { typingAddress = true; }},
    {"reset", resetEverything},
};

// The numbered actions: "shop" + row and "join" + found game.
bool runNumberedAction(const std::string& action) {
  if (startsWith(action, "shop") && action.size() > 4) {
    int row = numberAfter(action, 4);
    menuIndex = row;
    selectWardrobeItem(row);
    return true;
  }
  if (startsWith(action, "join")) {
    if (auto game = foundGameAt(numberAfter(action, 4))) joinByAddress(game->address);
    return true;
  }
  return false;
}

}  // namespace

void activateMenuAction(const std::string& action) {
  if (action == "fullscreen") {
    setFullscreen(!isFullscreen());
    return;
  }
  if (isShopkeeperWord(action)) {
    playSound("click", 0.8, 1);
    doShopkeeperAction(action);
    return;
  }
  playSound("click", 0.8, 1);
  menuIndex = 1;
  if (action != eraseAskedBy) eraseAskedBy.clear();
  if (action != "reset") resetArmed = false;
  // Told once: the title's word on damaged files goes with the first row chosen.
  titleNotice.clear();
  for (const MenuAction& row : MENU_ACTIONS) {
    if (action == row.word) {
      row.run();
      return;
    }
  }
  if (runNumberedAction(action)) return;
  quitRequested = true;
}
