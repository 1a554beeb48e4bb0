// libFuzzer target: loading a save file and a profile file. Every input is put in place
// as both files and loaded; whatever it holds, loading must neither crash nor leak, and
// a load must succeed exactly when the text is a save with an "items" table. A loaded
// game then runs what loading feeds: half a second of walking through the per-frame
// update, and after each frame the world drawing's camera, ground grid and culling on a
// plain and a wide view, with the names the item labels show. The drawing itself needs a
// window; these are the sums it draws by.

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
#include "app/update.h"
#include "runtime/window/keys.h"
#include "view/camera.h"
#include "world/backpack.h"
#include "world/state.h"

namespace {

std::string folder;

// Past one area check (every 0.5 s), as a replay's "continue" and 30 frames would go.
constexpr int WALK_FRAMES = 32;
// The cells of the ground, its dark patches and its grass tufts.
constexpr double GROUND_CELLS[] = {50, 300, 70};

void removeFolder() { std::filesystem::remove_all(folder); }

// A span must stay within the view: a grid loop that runs away is a hang or an overflow.
void checkSpan(GridSpan span, double viewSize, double cell) {
  if (span.first > span.last || double(span.last) - double(span.first) > viewSize / cell + 1) abort();
}

void lookAtTheWorld(double viewWidth, double viewHeight) {
  placeCamera(player->x, player->y, viewWidth, viewHeight);
  for (double cell : GROUND_CELLS) {
    checkSpan(viewColumns(cell), viewWidth, cell);
    checkSpan(viewRows(cell), viewHeight, cell);
  }
  // Labels name the items in view, and the backpack screen every item carried.
  for (const auto& item : worldItems) {
    if (isOnScreen(item->x, item->y, 80)) itemDisplayName(*item);
  }
  for (const auto& item : backpack) itemDisplayName(*item);
}

void walkAndLook() {
  gameState = "play";
  replayMode = true;
  heldReplayKeys = {"d", "s", "lshift"};
  for (int frame = 0; frame < WALK_FRAMES && player; frame++) {
    updateFrame(1.0 / 60);
    lookAtTheWorld(800, 600);
    lookAtTheWorld(1600, 600);
  }
  heldReplayKeys.clear();
}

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
  if (exists) walkAndLook();
  return 0;
}
