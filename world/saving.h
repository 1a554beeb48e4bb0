#pragma once
// A rule that changes the world or the progress ends by writing it, and co-op hosting and
// leaving read the save back. The files themselves belong to the shell (app/save/), which
// defines these but for the wanted save; the world and co-op see only the requests, so
// nothing below the shell reaches up into it.

#include "runtime/value/value.h"

// Writes the save file from the game variables; nothing before a game was started.
void saveGame();
// Set by a change whose save can wait for the end of the frame's network update, so that
// a burst of them costs one save (takeHandedItem).
extern bool saveWanted;
// Saves the game once when a save is wanted, and clears the want.
void saveWantedGame();
// Clears profileDirty, then writes the profile.
void saveProfile();
// The parsed save table when a save with an "items" table exists, else nil.
Value readSaveTable();
// Replaces the progress (recipe book, story flags, brew count, stats) with what the save
// file holds, with a forest or without one, as a guest keeps it; empty progress when the
// file holds none.
void loadSavedProgress();
// Replaces the world and progress with the saved ones; false, changing nothing, when no
// save exists.
bool loadSavedGame();
