#pragma once
// Where the save and profile files live.

// Chooses the folder next to the program when it can be written, else the per-user folder.
void findPortableSaveFolder();
void deleteSaveFile();
