/*
 * Spends the deferred save request, clearing it before the save runs.
 */
#include "world/saving.h"

bool saveWanted = false;

void saveWantedGame() {
  if (!saveWanted) return;
  saveWanted = false;
  saveGame();
}
