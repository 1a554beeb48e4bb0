#include "app/save/save_file.h"

// The save format arrives with the table text; until then there is nothing on disk.
void saveGame() {}
void ensureSaveFile() {}
bool saveCanContinue() { return false; }
bool loadSavedGame() { return false; }
void eraseEverything() {}
