#pragma once
// Where the save file and the profile file live, and the save file's own read, write and
// removal. The folder of the program (or of the AppImage or the macOS bundle that wraps
// it) is preferred when a save file can be created there; otherwise both files live in
// the per-user folder. Both files always share one folder.

#include <optional>
#include <string>

inline constexpr const char* SAVE_FILE_NAME = "gloomcap_save.dat";
inline constexpr const char* PROFILE_FILE_NAME = "gloomcap_profile.dat";

// The full path of the save file in the portable folder, or nothing. Chosen once at
// start-up; the first failed save there clears it for the rest of the run.
extern std::optional<std::string> portableSaveFolder;

// Sets portableSaveFolder when the portable folder takes a save file; leaves no empty
// save file behind and never changes an existing one.
void findPortableSaveFolder();
// The portable folder to try, given the program's folder and the APPIMAGE variable
// (null when unset); empty when there is none.
std::string portableFolderCandidate(const std::string& programFolder, const char* appImage);
// The per-user folder with its trailing separator, or empty when the platform has none.
std::string userSaveFolder();
// The path before its last "/" or backslash; the whole path when it has neither.
std::string parentFolder(const std::string& path);
// The full path of one of the game's files.
std::string savePath(const std::string& name);
// Writes the save file in the portable folder, falling back to the per-user folder.
bool writeSaveText(const std::string& text);
std::optional<std::string> readSaveText();
// A missing file is fine.
void deleteSaveFile();
