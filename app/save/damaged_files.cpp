#include "app/save/damaged_files.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/save/atomic_file.h"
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

// A rename keeps every byte, also of a file that cannot be read at all. One kept copy per
// file: a later damaged file takes the place of an earlier kept one, as it holds the later
// progress and the player was told of the earlier one when it was found.
// What stands in its place counts as no file (the save's own "no save", an empty profile)
// and keeps the place the game reads from: with no file there, an older copy in the
// program's folder would be read instead.
void keepIfDamaged(const char* name, bool (*readable)(const std::string&), std::string_view standIn,
                   const std::string& what) {
  std::string path = readPath(name);
  if (!files::exists(path)) return;
  std::optional<std::string> text = readWholeFile(path);
  if (text && readable(*text)) return;
  // A folder that takes no writes keeps the file as it is, and nothing is written there.
  if (files::renameFile(path, path + ".damaged")) {
    writeFileAtomic(path, standIn);
    titleNotice.push_back(what + " could not be read. The file is kept as " + name + ".damaged");
  } else {
    titleNotice.push_back(what + " could not be read. The file is left as it was.");
  }
}

}  // namespace

void keepDamagedFiles() {
  titleNotice.clear();
  keepIfDamaged(SAVE_FILE_NAME, holdsASave, FRESH_SAVE_TEXT, "Your saved game");
  keepIfDamaged(PROFILE_FILE_NAME, holdsAProfile, "", "Your settings and achievements");
}
