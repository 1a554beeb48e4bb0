/*
 * Routes keys, typed text and the mouse to whatever should receive them in the current state. Open
 * text fields come first and swallow keys, then the states with rules of their own, then the
 * menus; keys that remain go on to handleScreenKey. Keyboard and mouse share menuIndex as the
 * selection, and both run a chosen row through activateMenuAction. Mouse positions arrive in
 * window coordinates and are converted before any hit test.
 */
#include "app/input.h"

#include "app/actions.h"
#include "app/hit_tests.h"
#include "app/menus.h"
#include "app/name_edit.h"
#include "app/play_keys.h"
#include "app/save/profile.h"
#include "app/settings.h"
#include "coop/chat.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "view/backpack_screen.h"
#include "view/letterbox.h"
#include "world/backpack.h"
#include "world/brew_picks.h"
#include "world/brewing.h"
#include "world/state.h"
#include "world/story.h"

// True from a press on a slider's track or knob until the next release.
bool draggingSlider = false;

namespace {

void menuKey(const std::string& name, const std::vector<MenuEntry>& entries) {
  int n = int(entries.size());
  if (name == "w" || name == "up") {
    if (n > 0) menuIndex = wrappedIndex(menuIndex, -1, n);
  } else if (name == "s" || name == "down") {
    if (n > 0) menuIndex = wrappedIndex(menuIndex, 1, n);
  } else if (name == "e" || name == "space" || name == "return") {
    // The selection is shared by screens with different numbers of rows, so it is checked against
    // this menu before it indexes the list.
    if (menuIndex >= 1 && menuIndex <= n) activateMenuAction(entries[size_t(menuIndex - 1)].action);
  } else if (name == "escape") {
    if (gameState == "paused") {
      gameState = pauseReturnState;
    } else if (gameState == "howto" || gameState == "coop" || gameState == "shop") {
      gameState = "menu";
      menuIndex = 1;
    } else if (gameState == "vezuv") {
      activateMenuAction("enokileave");
    } else if (gameState == "coopfind") {
      // Going through the action also leaves the session and clears the co-op status, which
      // setting the state alone would not.
      activateMenuAction("coop");
    }
  }
}

}  // namespace

void handleKeyPressed(const std::string& name, bool altHeld) {
  // Tested before the text fields, so alt+return never commits a name or picks a menu row.
  if (name == "f11" || (name == "return" && altHeld)) {
    toggleFullscreen();
    return;
  }
  if (typingAddress) {
    handleAddressKey(name);
    return;
  }
  if (editingName) {
    nameEditKey(name);
    return;
  }
  if (chatTyping) {
    // Chat takes keys only in play. In another state the typing ends, and the same key goes on to
    // that screen.
    if (gameState == "play") {
      handleChatKey(name);
      return;
    }
    endChatTyping();
  }
  if (gameState == "sleep") return;
  if (gameState == "story") {
    if (name == "escape") {
      closeStory();
    } else {
      nextStoryPage();
    }
    return;
  }
  // The list is this call's own, so the action text taken from it stays valid while the action
  // changes the state.
  if (auto entries = menuEntriesForState()) {
    menuKey(name, *entries);
    return;
  }
  handleScreenKey(name);
}

void handleTextInput(const std::string& text) {
  if (typingAddress) appendAddressInput(text);
  // Text of the frame a field opened in is the key that opened it.
  if (chatTyping && playClock != chatOpenedAt) appendChatInput(text);
  if (editingName && playClock != nameEditOpenedAt) {
    // The join is cut at the limit: with room for one more character, an accepted "ab" adds just
    // "a".
    nameEditBuffer = (nameEditBuffer + filterTypedText(text, NAME_EXTRAS)).substr(0, PLAYER_NAME_LIMIT);
  }
}

void handleMouseMoved(double x, double y) {
  VirtualPoint v = windowToVirtual(x, y);
  if (gameState == "pack") {
    if (int slot = backpackSlotAt(v.x, v.y)) backpackCursor = slot;
  }
  if (gameState == "settings" && !editingName) {
    bool onSlider = menuIndex >= 1 && menuIndex <= int(SETTINGS_ROWS.size()) &&
                    SETTINGS_ROWS[size_t(menuIndex - 1)].kind == "slider";
    // While a slider is dragged the row lookup is skipped, so the selection stays put even when
    // the pointer strays over another row.
    if (draggingSlider && onSlider) {
      dragSlider(menuIndex, v.x);
    } else if (int row = settingsRowAt(v.x, v.y)) {
      menuIndex = row;
    }
  }
  if (menuEntriesForState()) {
    if (int row = menuItemAt(v.x, v.y)) menuIndex = row;
  }
}

void handleMousePressed(double x, double y, int button) {
  // A press that closes a text field does nothing else, whatever lies under the pointer.
  if (typingAddress) {
    typingAddress = false;
    return;
  }
  if (editingName) {
    nameEditKey("return");
    return;
  }
  VirtualPoint v = windowToVirtual(x, y);
  if (gameState == "ach") {
    gameState = achievementsReturnState;
    return;
  }
  if (gameState == "settings") {
    if (button != 1) return;
    int r = settingsRowAt(v.x, v.y);
    if (r == 0) return;
    menuIndex = r;
    const SettingsRow& row = SETTINGS_ROWS[size_t(r - 1)];
    if (row.kind == "slider") {
      // A press on the row's words only selects it; the track and the knob take hold.
      if (onSliderControl(r, v.x, v.y)) {
        draggingSlider = true;
        dragSlider(r, v.x);
      }
    } else if (row.kind == "toggle" || row.kind == "color") {
      adjustSetting(r, 1);
    } else if (row.kind == "name") {
      beginNameEdit();
    } else if (row.kind == "button") {
      activateMenuAction(std::string(row.action));
    }
    return;
  }
  if (gameState == "pack") {
    int slot = backpackSlotAt(v.x, v.y);
    if (slot == 0) return;
    backpackCursor = slot;
    if (button == 1) toggleBrewPick(slot);
    if (button == 2) dropFromBackpack(slot);
    return;
  }
  // The remaining screens answer to the left button alone.
  if (button != 1) return;
  if (gameState == "story") {
    nextStoryPage();
  } else if (gameState == "result") {
    closeBrewResult();
  } else if (auto entries = menuEntriesForState()) {
    if (int r = menuItemAt(v.x, v.y)) activateMenuAction((*entries)[size_t(r - 1)].action);
  }
}

void handleMouseReleased() {
  draggingSlider = false;
  // Any release writes a profile that is still marked as changed, whichever button or screen it
  // came from.
  if (profileDirty) saveProfile();
}
