#include "app/save/save_folder.h"

#include <cstdlib>

#include "app/save/atomic_file.h"
#include "app/save/folder_owner.h"
#include "runtime/files/files.h"

std::optional<std::string> portableSaveFolder;

namespace {

// Asked of the platform once; every later call gets the same folder.
std::optional<std::string> userFolder;

// The portable folder to try, whether or not it takes writes; empty when there is none.
// Files it holds are read from it until the per-user folder has copies of its own.
std::string programSaveFolder;

// What the probe of the portable folder is called while it lives, with the copy's process
// number after it, and ".tmp" after that before it is renamed.
constexpr const char* PROBE_FILE_NAME = "gloomcap_write_test.";

// Whether the folder takes a file as writeFileAtomic writes one: made under a temporary
// name and renamed. A folder that only lets an existing file be appended to does not.
// The probe's name is this copy's own: under a shared name, a copy started at the same
// moment could rename or remove it first, and this one would take a writable folder for
// a read-only one and send its files to the per-user folder for good.
bool takesAtomicWrites(const std::string& folder) {
  std::string probe = folder + "/" + PROBE_FILE_NAME + std::to_string(files::processId());
  bool written = writeFileAtomic(probe, "");
  files::removeFile(probe);
  return written;
}

}  // namespace

std::string parentFolder(const std::string& path) {
  size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(0, separator);
}

std::string portableFolderCandidate(const std::string& programFolder, const char* appImage) {
  std::string folder = programFolder;
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (appImage != nullptr) return parentFolder(appImage);
  // The separator appended first lets a folder that ends in the bundle name match too.
  size_t bundle = (folder + "/").find(".app/");
  if (bundle != std::string::npos) return parentFolder(folder.substr(0, bundle));
  return folder;
}

void findPortableSaveFolder() {
  portableSaveFolder.reset();
  programSaveFolder = portableFolderCandidate(files::programFolder(), std::getenv("APPIMAGE"));
  if (!programSaveFolder.empty() && takesAtomicWrites(programSaveFolder)) {
    portableSaveFolder = programSaveFolder + "/" + SAVE_FILE_NAME;
  }
}

std::string userSaveFolder() {
  if (!userFolder) userFolder = files::userFolder("mossgate", "larkspire");
  return *userFolder;
}

std::string savePath(const std::string& name) {
  std::string user = userSaveFolder() + name;
  if (!portableSaveFolder || files::exists(user)) return user;
  return parentFolder(*portableSaveFolder) + "/" + name;
}

std::string readPath(const std::string& name) {
  std::string written = savePath(name);
  if (programSaveFolder.empty() || files::exists(written)) return written;
  std::string earlier = programSaveFolder + "/" + name;
  return files::exists(earlier) ? earlier : written;
}

// In a folder another running copy owns, nothing is written, and nothing goes to the
// per-user folder in its place either: later starts would read that copy before the
// other copy's own.
bool writeGameFile(const std::string& name, std::string_view text, bool givesUpPortable) {
  std::string path = savePath(name);
  if (!ownsFolderOf(path)) return false;
  if (writeFileAtomic(path, text)) return true;
  std::string user = userSaveFolder() + name;
  if (path == user || !ownsFolderOf(user)) return false;
  if (givesUpPortable) portableSaveFolder.reset();
  return writeFileAtomic(user, text);
}

bool writeSaveText(const std::string& text) { return writeGameFile(SAVE_FILE_NAME, text, true); }

std::optional<std::string> readSaveText() { return readWholeFile(readPath(SAVE_FILE_NAME)); }

void deleteSaveFile() {
  std::string path = savePath(SAVE_FILE_NAME);
  if (ownsFolderOf(path)) files::removeFile(path);
}
