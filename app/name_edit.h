#pragma once
// Editing the player name on the settings screen; the field's text and state live with
// the other screen-flow variables (world/state.h).

#include <string>

// One key while the name is being edited; "return" commits it.
void nameEditKey(const std::string& name);
