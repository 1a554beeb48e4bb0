// A guest of a host that sends values no real host sends: the scripted host of coop_peer,
// in a process of its own, answers the guest's "hi" with a welcome of a huge bush at the
// arrival point, a huge tree beside it, just out of the hero's reach on arrival, and a
// phase that is neither day nor night. This process is the guest with its window: it
// joins, then walks into the tree for two seconds of frames, each updated and drawn. The
// time measured is this thread's own and the memory this process's, so the host's work
// counts in neither. Before the plants' sizes were held in range and a curve's segments
// capped, the first frame never ended.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>

#include "app/application.h"
#include "app/update.h"
#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "tests/network/peer_process.h"
#include "tests/save_test_folder.h"
#include "world/places.h"
#include "world/state.h"

namespace {

// Once, one bush this size beside the arrival point froze a guest for five minutes while
// its memory climbed past 6 GB, and a tree this size threw its hero trillions of units
// off the map.
const std::string WELCOME =
    "{[\"bushes\"]={[1]={[\"bi\"]=1,[\"k\"]=0.5,[\"s\"]=1e12,[\"v\"]=2,[\"x\"]=4500,[\"y\"]=3640}},"
    "[\"host\"]=\"Mallory\",[\"items\"]={},[\"t\"]=\"welcome\","
    "[\"tod\"]={[\"day\"]=2,[\"phase\"]=\"dusk\",[\"t\"]=30},"
    "[\"trees\"]={[1]={[\"bi\"]=1,[\"c\"]=0.5,[\"s\"]=1e12,[\"v\"]=1,[\"x\"]=4620,[\"y\"]=3660}},[\"you\"]=1}";

constexpr double FRAME = 1.0 / 60;
constexpr int PLAY_FRAMES = 120;
// Generous bounds on this thread's time for a frame, the driver's share on it included,
// and on the memory of the whole process with its window: a frame of this forest takes a
// few milliseconds, and the frozen guest took minutes and gigabytes.
#ifdef __SANITIZE_ADDRESS__
// The sanitizer build runs the game's code several times slower, keeps freed memory in
// quarantine and pads every allocation.
constexpr double MOST_SECONDS_PER_FRAME = 1;
constexpr long MOST_RESIDENT_BYTES = 1024L << 20;
#else
constexpr double MOST_SECONDS_PER_FRAME = 0.05;
constexpr long MOST_RESIDENT_BYTES = 300L << 20;
#endif

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The most this process has held in memory at once, from the kernel's own record.
long peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return 0;
}

// One frame as the game runs it: updated, then drawn.
void playFrame() {
  updateFrame(FRAME);
  lg::resetTransform();
  renderFrame();
  lg::endFrame();
}

bool isInTheWorld(double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && x >= 0 && x <= WORLD_WIDTH && y >= 0 && y <= WORLD_HEIGHT;
}

class HostileHost : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ASSERT_TRUE(openWindow("guest", 400, 300, false, true)) << platformError();
    replayMode = true;
    initGame();
  }
  void TearDown() override {
    leaveCoop();
    heldReplayKeys.clear();
    closeGame();
    SaveFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(HostileHost, HugePlantsAndADuskLeaveTheGuestDrawingInTheWorld) {
  PeerProcess host({COOP_PEER_BINARY, (dir / "Larkspire.AppImage").string()});
  ASSERT_EQ(host.ask("listen"), "listening");
  joinByAddress("127.0.0.1");
  ASSERT_TRUE(joiningCoop) << coopStatus;
  host.send("welcome " + WELCOME);
  for (int i = 0; i < 1000 && coopRole.empty() && joiningCoop; i++) {
    updateFrame(FRAME);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(host.answer(), "sent");
  ASSERT_EQ(coopRole, "guest") << coopStatus;
  ASSERT_EQ(gameState, "play");
  EXPECT_EQ(timeOfDay.phase, "day") << "the host's dusk is no phase";
  // The host keeps the connection serviced while the guest plays.
  host.send("await disconnect 30000");

  // The first frame in the forest, the bush in view, makes the glyphs and the driver its
  // shaders; timed are the frames after it, walking right into the tree's trunk.
  playFrame();
  heldReplayKeys = {"d"};
  double slowest = 0;
  for (int frame = 1; frame <= PLAY_FRAMES; frame++) {
    double start = threadSeconds();
    playFrame();
    slowest = std::max(slowest, threadSeconds() - start);
    ASSERT_TRUE(isInTheWorld(player->x, player->y)) << "frame " << frame << ": " << player->x << ", " << player->y;
  }
  std::cout << "slowest frame " << slowest * 1000 << " ms, peak memory " << (peakResidentBytes() >> 20) << " MB\n";
  EXPECT_EQ(gameState, "play");
  EXPECT_EQ(coopRole, "guest");
  EXPECT_EQ(timeOfDay.phase, "day");
  EXPECT_LT(player->x, 4620) << "the trunk, of the largest size a tree keeps, stops the hero";
  EXPECT_LT(slowest, MOST_SECONDS_PER_FRAME);
  EXPECT_LT(peakResidentBytes(), MOST_RESIDENT_BYTES);

  leaveCoop();
  EXPECT_EQ(host.answer(), "disconnect");
}
