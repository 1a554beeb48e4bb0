#include "app/save/save_folder.h"

#include <cstdlib>

#include "app/save/atomic_file.h"
#include "runtime/files/files.h"

std::optional<std::string> portableSaveFolder;

namespace {

// Asked of the platform once; every later call gets the same folder.
std::optional<std::string> userFolder;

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
  std::string candidate = portableFolderCandidate(files::programFolder(), std::getenv("APPIMAGE"));
  if (candidate.empty()) return;
  std::string testPath = candidate + "/" + SAVE_FILE_NAME;
  // Asked as "does anything exist there" rather than "can it be read": a save that
  // exists but cannot be read must not be taken for the test's own file and removed.
  bool existed = files::exists(testPath);
  if (!files::openForAppend(testPath)) return;
  if (!existed) files::removeFile(testPath);
  portableSaveFolder = testPath;
}

std::string userSaveFolder() {
  if (!userFolder) userFolder = files::userFolder("mossgate", "larkspire");
  return *userFolder;
}

std::string savePath(const std::string& name) {
  if (portableSaveFolder) return parentFolder(*portableSaveFolder) + "/" + name;
  return userSaveFolder() + name;
}

bool writeSaveText(const std::string& text) {
  if (portableSaveFolder) {
    if (writeFileAtomic(*portableSaveFolder, text)) return true;
    portableSaveFolder.reset();
  }
  return writeFileAtomic(userSaveFolder() + SAVE_FILE_NAME, text);
}

std::optional<std::string> readSaveText() { return readWholeFile(savePath(SAVE_FILE_NAME)); }

void deleteSaveFile() { files::removeFile(savePath(SAVE_FILE_NAME)); }
