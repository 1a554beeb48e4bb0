#pragma once
// The save file: saving and loading the world and progress.

// Saves the game; nothing to save before a game was started.
void saveGame();
// Writes the fresh-save marker when no save file exists.
void ensureSaveFile();
// Whether a save with a world in it can be continued.
bool saveCanContinue();
// Loads the save into the world; false when there is none to load.
bool loadSavedGame();
// Erases the save, the profile and all progress.
void eraseEverything();
