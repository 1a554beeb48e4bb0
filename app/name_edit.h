#pragma once
// Editing the player name on the settings screen.

#include <string>

extern bool editingName;

// One key while the name is being edited; "return" commits it.
void nameEditKey(const std::string& name);
extern std::string nameEditBuffer;
extern double nameEditOpenedAt;  // playClock when editing began
