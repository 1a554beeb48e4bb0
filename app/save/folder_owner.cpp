#include "app/save/folder_owner.h"

#include <map>

#include "app/save/save_folder.h"
#include "runtime/files/files.h"
#include "world/state.h"

namespace {

// The answer for each folder asked for, by its path.
std::map<std::string, bool> ownedFolders;

}  // namespace

bool ownsFolderOf(const std::string& path) {
  std::string folder = files::folderOf(path);
  auto known = ownedFolders.find(folder);
  if (known != ownedFolders.end()) return known->second;
  bool owned = files::holdFolderLock(folder) != files::Lock::HeldElsewhere;
  ownedFolders[folder] = owned;
  return owned;
}

void claimSaveFolders() {
  // Both are asked, so that each folder is held from the start of the run. They differ
  // where the per-user folder holds one file and the program's folder the other.
  bool saveOwned = ownsFolderOf(savePath(SAVE_FILE_NAME));
  bool profileOwned = ownsFolderOf(savePath(PROFILE_FILE_NAME));
  if (!saveOwned && !profileOwned) {
    titleNotice.push_back(FOLDER_TAKEN_NOTICE);
  } else if (!saveOwned) {
    titleNotice.push_back(SAVE_TAKEN_NOTICE);
  } else if (!profileOwned) {
    titleNotice.push_back(PROFILE_TAKEN_NOTICE);
  }
}
