#pragma once
// The save file: one world and the progress made in it, written as "return " and the
// table text of the save table. Saving, the check whether a save exists, loading (with
// the rule for saves of the first version), the fresh marker and erasing everything.
// A co-op guest keeps only its progress in its own file, never the host's world; with no
// forest of its own yet, the file holds that progress alone until one is started.

#include "runtime/value/value.h"
#include "world/saving.h"

// What ensureSaveFile and eraseEverything write: a file that counts as no save.
inline constexpr const char* FRESH_SAVE_TEXT = "return {fresh=true}";

// The save table the text of a save file holds, or nil when it holds no save.
Value saveTableFrom(const std::string& text);
// The table of a save text that holds progress: a save, or the progress a guest keeps while
// it has no forest of its own (counted as no save). Nil for anything else, the fresh marker
// among them.
Value progressTableFrom(const std::string& text);
// Writes the fresh marker; returns true when that failed, as lastSaveFailed now says.
bool writeFreshSave();
// Writes the fresh marker when there is no save file at all; any existing file stays.
void ensureSaveFile();
// Deletes the save and every kind of progress, keeping the settings, and writes the
// profile and the fresh marker.
void eraseEverything();
