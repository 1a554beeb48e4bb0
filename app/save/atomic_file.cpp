/*
 * Writes text to a temporary file and renames it over the target, which a failed write therefore
 * leaves untouched.
 */
#include "app/save/atomic_file.h"

#include "runtime/files/files.h"

bool writeFileAtomic(const std::string& path, std::string_view text) {
  std::string temporary = path + ".tmp";
  if (!files::writeFile(temporary, text)) return false;
  if (files::renameFile(temporary, path)) return true;
  files::removeFile(temporary);
  return false;
}

std::optional<std::string> readWholeFile(const std::string& path) { return files::readFile(path); }
