// A guest of a host that sends values no real host sends: the scripted host of coop_peer,
// in a process of its own, answers the guest's "hi" with a welcome of a huge bush at the
// arrival point, a huge tree beside it, just out of the hero's reach on arrival, and a
// phase that is neither day nor night; or with a welcome whose list holds 100,000 entries,
// and then ends with a "bye" whose reason is a megabyte of words; or with 33,000 bushes,
// and at the next join 33,000 trees, all on the arrival point. This process is the guest
// with its window: it joins and plays, each frame updated and drawn. The time measured is
// this thread's own and the memory this process's, so the host's work counts in neither.
// Before the plants' sizes were held in range and a curve's segments capped, the first
// frame never ended; before a list's length was counted once, neither did the frame that
// read the long welcome; before a guest kept no more plants than a forest grows, the
// frames among the 33,000 took seconds each, the guest took more than a gigabyte and the
// host dropped it.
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
#include "coop/protocol.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "tests/network/peer_process.h"
#include "tests/save_test_folder.h"
#include "world/generation.h"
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

// 100,000 bushes in the fewest bytes the host's table text allows, under the packet cap;
// each entry is no table, so each reads as a bush of every default.
std::string longListWelcome() {
  std::string text = "{[\"bushes\"]={";
  for (int i = 1; i <= 100000; i++) text += "[" + std::to_string(i) + "]=0,";
  return text + "},[\"host\"]=\"Mallory\",[\"t\"]=\"welcome\",[\"you\"]=1}";
}

// A reason of a megabyte of words, as one line of the host's table text.
std::string longBye() {
  std::string words;
  while (words.size() < 1000000) words += "words ";
  return "{[\"t\"]=\"bye\",[\"why\"]=\"" + words + "\"}";
}

// n plants of the list on the arrival point, in as many bytes as fit under the packet cap:
// 33,000 records hold their place and nothing more, so each is a plant of every default
// but its place.
std::string plantsOnArrivalWelcome(const std::string& list, int n) {
  std::string plants;
  for (int i = 1; i <= n; i++) plants += "[" + std::to_string(i) + "]={[\"x\"]=4500,[\"y\"]=3640},";
  return "{[\"" + list + "\"]={" + plants + "},[\"t\"]=\"welcome\"}";
}

constexpr double FRAME = 1.0 / 60;
constexpr int PLAY_FRAMES = 120;
// Wide bounds on this thread's time for a frame, the driver's share on it included, and
// on the memory of the whole process with its window. They tell a guest that keeps
// drawing from a frozen one, which took minutes and gigabytes, and leave room for the
// sanitizer build on a busy two-core machine; what a frame or a welcome costs is measured
// by the benchmarks (welcome_read_bench).
constexpr double MOST_SECONDS_PER_FRAME = 2;
// The update that reads a welcome parses a megabyte into tables and takes their memory
// from the system page by page, once, on joining. With a search for the list's length at
// each entry, it took minutes.
constexpr double MOST_SECONDS_TO_READ_A_WELCOME = 5;
#ifdef __SANITIZE_ADDRESS__
// The sanitizer build keeps freed memory in quarantine and pads every allocation.
constexpr long MOST_RESIDENT_BYTES = 1024L << 20;
#else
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

void updateOneFrame() { updateFrame(FRAME); }

// Swapped as the game's loop swaps: until then the driver keeps every frame's drawing.
void drawFrame() {
  lg::resetTransform();
  renderFrame();
  lg::endFrame();
  swapWindow();
}

// One frame as the game runs it: updated, then drawn.
void playFrame() {
  updateOneFrame();
  drawFrame();
}

// This thread's time for the step.
double timed(void (*step)()) {
  double start = threadSeconds();
  step();
  return threadSeconds() - start;
}

// Joins the scripted host, which answers the "hi" with the welcome, updating frame after
// frame until the join ends; this thread's slowest of those updates, the one that reads the
// welcome among them.
double joinWithWelcome(PeerProcess& host, const std::string& welcome) {
  joinByAddress("127.0.0.1");
  EXPECT_TRUE(joiningCoop) << coopStatus;
  host.send("welcome " + welcome);
  double slowest = 0;
  for (int i = 0; i < 2000 && coopRole.empty() && joiningCoop; i++) {
    slowest = std::max(slowest, timed(updateOneFrame));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return slowest;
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
  // The scripted host's program, with a save folder of its own beside the guest's.
  std::vector<std::string> scriptedHost() const {
    fs::create_directories(dir / "host");
    return {COOP_PEER_BINARY, (dir / "host" / "Larkspire.AppImage").string()};
  }
};

}  // namespace

TEST_F(HostileHost, HugePlantsAndADuskLeaveTheGuestDrawingInTheWorld) {
  PeerProcess host(scriptedHost());
  ASSERT_EQ(host.ask("listen"), "listening");
  joinWithWelcome(host, WELCOME);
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
    slowest = std::max(slowest, timed(playFrame));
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

TEST_F(HostileHost, AHundredThousandEntryWelcomeAndAMegabyteByeLeaveTheGuestDrawing) {
  PeerProcess host(scriptedHost());
  ASSERT_EQ(host.ask("listen"), "listening");
  std::string welcome = longListWelcome();
  std::string bye = longBye();
  ASSERT_LT(welcome.size(), COOP_DATA_LIMIT);
  ASSERT_LT(bye.size(), COOP_DATA_LIMIT);
  // Timed: the update that reads the welcome, the frames in the forest, the update that
  // reads the "bye" and the frames of the co-op screen with the reason. Not timed: the
  // first drawing of each screen, which makes the glyphs and the driver its shaders.
  double slowestWelcome = joinWithWelcome(host, welcome);
  ASSERT_EQ(host.answer(), "sent");
  ASSERT_EQ(coopRole, "guest") << coopStatus;
  EXPECT_EQ(bushes.size(), WORLD_BUSHES_LIMIT);
  drawFrame();

  // The host keeps the connection a second while the guest plays, then says goodbye.
  host.send("send 1000 " + bye);
  double slowestPlay = 0;
  for (int i = 0; i < 2000 && coopRole == "guest"; i++) {
    double seconds = timed(updateOneFrame);
    if (coopRole == "guest") seconds += timed(drawFrame);
    slowestPlay = std::max(slowestPlay, seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(host.answer(), "sent");
  ASSERT_EQ(gameState, "coop");
  drawFrame();
  double slowestStatus = 0;
  for (int frame = 1; frame <= PLAY_FRAMES; frame++) slowestStatus = std::max(slowestStatus, timed(playFrame));
  std::cout << "slowest frame: welcome " << slowestWelcome * 1000 << " ms, play " << slowestPlay * 1000
            << " ms, status " << slowestStatus * 1000 << " ms; peak memory " << (peakResidentBytes() >> 20)
            << " MB\n";
  EXPECT_LE(utf8Length(coopStatus), STATUS_TEXT_LIMIT);
  EXPECT_EQ(coopStatus.rfind("words words", 0), 0u) << coopStatus.substr(0, 40);
  EXPECT_LT(slowestWelcome, MOST_SECONDS_TO_READ_A_WELCOME);
  EXPECT_LT(slowestPlay, MOST_SECONDS_PER_FRAME);
  EXPECT_LT(slowestStatus, MOST_SECONDS_PER_FRAME);
  EXPECT_LT(peakResidentBytes(), MOST_RESIDENT_BYTES);
}

TEST_F(HostileHost, ThirtyThreeThousandBushesThenTreesOnTheArrivalPointLeaveTheGuestJoinedAndDrawing) {
  PeerProcess host(scriptedHost());
  ASSERT_EQ(host.ask("listen"), "listening");
  struct Flood {
    const char* list;
    size_t (*kept)();
    size_t limit;
  };
  const Flood floods[] = {{"bushes", [] { return bushes.size(); }, WORLD_BUSHES_LIMIT},
                          {"trees", [] { return trees.size(); }, WORLD_TREES_LIMIT}};
  for (const Flood& flood : floods) {
    SCOPED_TRACE(flood.list);
    std::string welcome = plantsOnArrivalWelcome(flood.list, 33000);
    ASSERT_LT(welcome.size(), COOP_DATA_LIMIT);
    double slowestWelcome = joinWithWelcome(host, welcome);
    ASSERT_EQ(host.answer(), "sent");
    ASSERT_EQ(coopRole, "guest") << coopStatus;
    EXPECT_EQ(flood.kept(), flood.limit);
    // The host keeps the connection serviced while the guest plays; a guest whose frames
    // take seconds misses its acknowledgements and is dropped.
    host.send("await disconnect 60000");
    drawFrame();
    // Fewer frames than the other tests play: the software driver's own threads take about
    // a fifth of a second to draw a thousand trees on one spot. A frame past the bound ends
    // the count.
    double slowest = 0;
    for (int frame = 1; frame <= PLAY_FRAMES / 4 && coopRole == "guest" && slowest < MOST_SECONDS_PER_FRAME; frame++) {
      slowest = std::max(slowest, timed(playFrame));
    }
    std::cout << flood.list << ": welcome " << slowestWelcome * 1000 << " ms, slowest frame " << slowest * 1000
              << " ms, peak memory " << (peakResidentBytes() >> 20) << " MB\n";
    EXPECT_EQ(coopRole, "guest") << coopStatus;
    EXPECT_EQ(gameState, "play");
    EXPECT_LT(slowestWelcome, MOST_SECONDS_TO_READ_A_WELCOME);
    EXPECT_LT(slowest, MOST_SECONDS_PER_FRAME);
    leaveCoop();
    EXPECT_EQ(host.answer(), "disconnect");
  }
  EXPECT_LT(peakResidentBytes(), MOST_RESIDENT_BYTES);
}
