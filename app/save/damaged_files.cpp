#include "app/save/damaged_files.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/save/atomic_file.h"
#include "app/save/folder_owner.h"
#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "runtime/files/files.h"
#include "runtime/value/table_text.h"
#include "world/state.h"

namespace {

// An empty file holds nothing to lose, and the fresh marker is the game's own "no save".
bool holdsASave(const std::string& text) {
  return text.empty() || text == FRESH_SAVE_TEXT || progressTableFrom(text).kind == VALUE_TABLE;
}

bool holdsAProfile(const std::string& text) { return text.empty() || parseSaveText(text).kind == VALUE_TABLE; }

// The first name beside the file that holds nothing yet. A kept copy is never written
// over: the player was told of it, and a later damaged file holds other progress.
std::string freeKeptName(const std::string& path) {
  std::string kept = path + ".damaged";
  for (int n = 2; files::exists(kept); n++) kept = path + ".damaged" + std::to_string(n);
  return kept;
}

// A rename keeps every byte, also of a file that cannot be read at all. What stands in its
// place counts as no file (the save's own "no save", an empty profile) and keeps the place
// the game reads from: with no file there, an older copy in the program's folder would be
// read instead. So when the stand-in cannot be written (a full disk still renames, as a
// rename takes no new room), the damaged file goes back where it was.
void keepIfDamaged(const char* name, bool (*readable)(const std::string&), std::string_view standIn,
                   const std::string& what) {
  std::string path = readPath(name);
  if (!files::exists(path)) return;
  std::optional<std::string> text = readWholeFile(path);
  if (text && readable(*text)) return;
  // Another running copy's folder, or one that takes no writes, keeps the file as it is.
  std::string kept = freeKeptName(path);
  bool movedAside = ownsFolderOf(path) && files::renameFile(path, kept);
  if (movedAside && !writeFileAtomic(path, standIn)) movedAside = !files::renameFile(kept, path);
  titleNotice.push_back(what + " could not be read. " +
                        (movedAside ? "The file is kept as " + std::string(name) + kept.substr(path.size())
                                    : std::string("The file is left as it was.")));
}

}  // namespace

void keepDamagedFiles() {
  titleNotice.clear();
  keepIfDamaged(SAVE_FILE_NAME, holdsASave, FRESH_SAVE_TEXT, "Your saved game");
  keepIfDamaged(PROFILE_FILE_NAME, holdsAProfile, "", "Your settings and achievements");
}
