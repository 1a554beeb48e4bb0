/*
 * Applies one key to the open name field; the name setting stays untouched until the text is
 * committed.
 */
#include "app/name_edit.h"

#include "coop/chat.h"
#include "coop/text_rules.h"
#include "view/sound/playback.h"
#include "world/saving.h"
#include "world/state.h"

void nameEditKey(const std::string& name) {
  if (name == "escape") {
    editingName = false;
  } else if (name == "backspace") {
    // The field takes ASCII only, so one byte is one character.
    if (!nameEditBuffer.empty()) nameEditBuffer.pop_back();
  } else if (name == "return" || name == "kpenter") {
    editingName = false;
    settings.name = trimmedText(nameEditBuffer);
    // Worked out again after the setting changes, so the name in use follows it at once.
    playerName = localPlayerName();
    profileDirty = true;
    saveProfile();
    playSound("click", 0.8, 1);
  }
}
