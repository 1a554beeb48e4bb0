#include "app/save/folder_owner.h"

#include <map>

#include "app/save/save_folder.h"
#include "runtime/files/files.h"
#include "world/state.h"

namespace {

// The answer for each lock file asked for, by its path.
std::map<std::string, bool> ownedFolders;

// The path with its file name cut off: the folder with its trailing separator, or nothing
// for a bare name, which lies in the working folder.
std::string folderPart(const std::string& path) {
  size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? "" : path.substr(0, separator + 1);
}

}  // namespace

bool ownsFolderOf(const std::string& path) {
  std::string lock = folderPart(path) + LOCK_FILE_NAME;
  auto known = ownedFolders.find(lock);
  if (known != ownedFolders.end()) return known->second;
  bool owned = files::holdLockFile(lock) != files::Lock::HeldElsewhere;
  ownedFolders[lock] = owned;
  return owned;
}

void claimSaveFolders() {
  // Both are asked, so that each folder is held from the start of the run.
  bool saveOwned = ownsFolderOf(savePath(SAVE_FILE_NAME));
  bool profileOwned = ownsFolderOf(savePath(PROFILE_FILE_NAME));
  if (!saveOwned || !profileOwned) titleNotice.push_back(FOLDER_TAKEN_NOTICE);
}
