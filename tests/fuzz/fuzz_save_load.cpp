// libFuzzer target: loading a save file and a profile file. Every input is put in place
// as both files and loaded; whatever it holds, loading must neither crash nor leak, and
// a load must succeed exactly when the text is a save with an "items" table.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "world/state.h"

namespace {

std::string folder;

void removeFolder() { std::filesystem::remove_all(folder); }

void putFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (folder.empty()) {
    char pattern[] = "/tmp/larkspire-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    folder = pattern;
    atexit(removeFolder);
    portableSaveFolder = folder + "/" + SAVE_FILE_NAME;
  }
  putFile(SAVE_FILE_NAME, data, size);
  putFile(PROFILE_FILE_NAME, data, size);

  gameStarted = false;
  bool exists = readSaveTable().kind == VALUE_TABLE;
  if (loadSavedGame() != exists) abort();
  if (exists && !(gameStarted && player)) abort();
  loadProfile();
  return 0;
}
