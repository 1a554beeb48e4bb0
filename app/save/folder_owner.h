#pragma once
// One running copy of the game owns a save folder at a time: the first to ask holds the
// lock of a file in it until it ends, and the system lets the lock go however it ends. A
// second copy started on the same folder, as when host and guest are tried on one
// computer, plays on and reads the files there, but writes nothing there for its whole
// run, nor anywhere a later start would read in their place, and the title says so.

#include <string>

inline constexpr const char* LOCK_FILE_NAME = "gloomcap.lock";
inline constexpr const char* FOLDER_TAKEN_NOTICE =
    "Another copy of the game is using these save files. Nothing you do in this copy is saved.";

// Whether this copy may write, rename or remove the game's file at the path: it holds the
// lock of that file's folder, or the folder takes no lock file, so nothing can be written
// there by any copy. Asked once per folder; the answer holds for the whole run. A copy that
// found the folder taken keeps out also once the other copy has ended, since the world and
// progress it holds are older than what the other left there.
bool ownsFolderOf(const std::string& path);
// Asks for the folders the game's files are written to; when another copy holds one, the
// title gets a line that says nothing is saved. Called at start-up after the damage check,
// whose lines come first and which asks for the folder it moves files in itself.
void claimSaveFolders();
