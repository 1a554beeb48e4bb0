#pragma once
// A rule that changes the world or the progress ends by writing it. The files themselves
// belong to the shell (app/save/), which defines these two; the rules see only the request,
// so nothing in the world reaches up into the shell.

// Writes the save file from the game variables; nothing before a game was started.
void saveGame();
// Clears profileDirty, then writes the profile.
void saveProfile();
