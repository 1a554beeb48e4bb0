#pragma once
// Editing the player name on the settings screen; the field's text and state live with
// the other screen-flow variables (world/state.h).

#include <string>

// One key while the name is being edited: "escape" drops the typed text, "backspace" takes
// back a byte, "return" or "kpenter" commits the trimmed text as the name setting and
// saves the profile.
void nameEditKey(const std::string& name);
