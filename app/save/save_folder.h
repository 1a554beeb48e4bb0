#pragma once
// Where the save file and the profile file live, and the save file's own read, write and
// removal. The folder of the program (or of the AppImage or the macOS bundle that wraps
// it) is preferred when a file can be made there the way every file of the game is
// written: under a temporary name, then renamed. Otherwise the files are written to the
// per-user folder, and those still in the program's folder are read from there until the
// per-user folder has its own. A copy in the per-user folder is always the newer one, as
// the game writes there only once the program's folder has failed it, so it is the copy
// read and written from then on: an older copy never wins over a newer one.

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* SAVE_FILE_NAME = "gloomcap_save.dat";
inline constexpr const char* PROFILE_FILE_NAME = "gloomcap_profile.dat";

// The full path of the save file in the portable folder, or nothing. Chosen at start-up;
// the first failed save there clears it for the rest of the run.
extern std::optional<std::string> portableSaveFolder;

// Chooses the portable folder afresh: sets portableSaveFolder when that folder takes
// files. The probe leaves nothing behind and never touches the game's own files.
void findPortableSaveFolder();
// The portable folder to try, given the program's folder and the APPIMAGE variable
// (null when unset); empty when there is none.
std::string portableFolderCandidate(const std::string& programFolder, const char* appImage);
// The per-user folder with its trailing separator, or empty when the platform has none.
std::string userSaveFolder();
// The path before its last "/" or backslash; the whole path when it has neither.
std::string parentFolder(const std::string& path);
// Where one of the game's files is written: the per-user folder once it holds the file,
// else the portable folder when there is one, else the per-user folder.
std::string savePath(const std::string& name);
// Where one of the game's files is read: where it is written when a file is there, else
// the program's folder when that holds one, written by an earlier start.
std::string readPath(const std::string& name);
// Writes one of the game's files where it belongs; when the portable folder fails it, the
// per-user folder takes it, and with givesUpPortable every later file of the run too.
// Nothing is written while another running copy owns the folder (app/save/folder_owner.h).
bool writeGameFile(const std::string& name, std::string_view text, bool givesUpPortable);
// Writes the save file; a failure in the portable folder gives that folder up.
bool writeSaveText(const std::string& text);
std::optional<std::string> readSaveText();
// A missing file is fine; one in a folder another running copy owns stays.
void deleteSaveFile();
