// Co-op end to end with the real game: copies of `larkspire --replay` in real time under
// the test's X display, each with its own save folder, output folder and login name, in
// this test's private network namespace. The host hosts from the title; the guests find
// it by address or, with a broadcast route, on the find screen; they chat, one leaves and
// a fourth copy takes its slot.
//
// The copies start together, but each runs at its own speed (a menu draws faster than the
// forest). So that the frame numbers of the scripts mean about the same moment in every
// copy, all of them meet at a few frames: each writes a "sync" dump there and is stopped
// until the others have caught up. The meetings fall where no world is on its way to a
// guest: a copy stopped while a welcome arrives overflows its socket's buffer, and ENet's
// resends after a stop come late.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/network/peer_process.h"
#include "tests/replay_fixture.h"
#include "tests/save_test_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Where every copy waits for the others. The last one holds every copy in the game until
// all have written their final dumps.
const std::vector<int> SYNC_FRAMES = {1, 6, 14, 60, 70, 90, 150};
// Well below the 5 s after which ENet gives up on a silent connection.
constexpr std::chrono::milliseconds STOP_LIMIT{2500};

// One copy of the game running a replay script.
class ReplayCopy : public PeerProcess {
 public:
  ReplayCopy(const fs::path& folder, const std::string& user, const std::string& script)
      : PeerProcess(start(folder, user, script)), out(folder / "out"), lastFrame(frameCount(script)) {}

  fs::path dump(const std::string& name) const { return out / (name + ".txt"); }
  bool has(const std::string& name) const { return fs::exists(dump(name)); }
  bool takesPartIn(int syncFrame) const { return syncFrame <= lastFrame; }

  fs::path out;
  int lastFrame;

 private:
  static std::vector<std::string> start(const fs::path& folder, const std::string& user, std::string script) {
    fs::create_directories(folder / "out");
    fs::create_directories(folder / "saves");
    for (int frame : SYNC_FRAMES) {
      if (frame <= frameCount(script)) script += std::to_string(frame) + " netdump sync" + std::to_string(frame) + "\n";
    }
    std::ofstream(folder / "script.txt") << script;
    return {"env",
            "APPIMAGE=" + (folder / "saves" / "game").string(),
            "REPLAY_OUT=" + (folder / "out").string(),
            "USER=" + user,
            "LIBGL_ALWAYS_SOFTWARE=1",
            "SDL_AUDIODRIVER=dummy",
            // Four copies of the software renderer, each with a thread per core, would
            // mostly wait for one another.
            "LP_NUM_THREADS=2",
            // As in tests/replay_fixture.h: the window system keeps a few bytes the leak
            // checker cannot account for.
            "ASAN_OPTIONS=detect_leaks=0",
            LARKSPIRE_BINARY,
            "--replay",
            (folder / "script.txt").string()};
  }
  static int frameCount(const std::string& script) {
    size_t at = script.find("frames ");
    return at == std::string::npos ? 0 : std::atoi(script.c_str() + at + 7);
  }
};

// Lets each copy run to the sync frame, stops it there, and lets them all go on together.
// No copy stays stopped for longer than STOP_LIMIT: past that its connections would time
// out, so it goes on and the meeting is the looser for it. Gives the longest stop.
std::chrono::milliseconds syncAt(int frame, const std::vector<ReplayCopy*>& copies) {
  std::string name = "sync" + std::to_string(frame);
  std::set<ReplayCopy*> waiting;
  for (ReplayCopy* copy : copies) {
    if (copy->takesPartIn(frame)) waiting.insert(copy);
  }
  std::map<ReplayCopy*, Clock::time_point> stopped;
  Clock::time_point start = Clock::now();
  std::chrono::milliseconds longest{0};
  auto resume = [&](ReplayCopy* copy) {
    kill(copy->pid, SIGCONT);
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stopped[copy]));
    stopped.erase(copy);
  };
  while (!waiting.empty() && Clock::now() - start < std::chrono::seconds(60)) {
    for (auto it = waiting.begin(); it != waiting.end();) {
      if ((*it)->has(name)) {
        kill((*it)->pid, SIGSTOP);
        stopped[*it] = Clock::now();
        it = waiting.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = stopped.begin(); it != stopped.end();) {
      ReplayCopy* copy = (it++)->first;
      // Frame 1 comes after start-up, before any connection: there a copy may wait for
      // the slowest start.
      if (frame > 1 && Clock::now() - stopped[copy] > STOP_LIMIT) resume(copy);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  while (!stopped.empty()) resume(stopped.begin()->first);
  EXPECT_TRUE(waiting.empty()) << "a copy never reached frame " << frame;
  return longest;
}

int count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = 0; (at = ("\n" + text).find("\n" + line + "\n", at)) != std::string::npos; at++) n++;
  return n;
}

// The title's second row is "Co-op"; the co-op screen's first row hosts, its second finds.
// The host hosts at frame 4 (a long frame: it makes the forest); the others open the find
// screen, which probes at once, at frame 10, after the meeting at frame 6, so that the host
// is there to answer, and its answer is in by the meeting at frame 14.
const std::string TO_HOST = "2 key down\n3 key return\n4 key return\n";
const std::string TO_FIND = "7 key down\n8 key return\n9 key down\n10 key return\n";

// How a guest joins at frame f: on the find screen the first row is either "Join by
// address..." (then typed) or, once found by broadcast, the host's server.
std::string joinAt(int f, bool byBroadcast) {
  if (byBroadcast) return std::to_string(f) + " key return\n";
  return std::to_string(f) + " key return\n" + std::to_string(f + 1) + " text 127.0.0.1\n" + std::to_string(f + 2) +
         " key return\n";
}

class ReplayCoop : public SaveFolderTest {
 protected:
  void playTogether(bool byBroadcast) {
    // Hazel hosts a new forest and pages through the intro story into play. She greets the
    // others once both are in, takes a picture with both of them, and looks again after
    // Moss has left and Fern has come.
    std::string hostScript = "size 800 600\nrealtime\nframes 155\n" + TO_HOST +
                             "5 key return\n6 key return\n7 key return\n8 key return\n"
                             "45 key t\n46 text Morning\n47 key return\n"
                             "70 netdump tags\n70 shot tags\n91 netdump left\n150 netdump final\n";
    // Moss joins first (player 1) and walks left, reads the chat, then leaves from the
    // pause menu (Resume, Achievements, Settings, Leave co-op).
    std::string mossScript = "size 800 600\nrealtime\nframes 95\n" + TO_FIND + joinAt(18, byBroadcast) +
                             "32 hold a\n44 release a\n70 netdump before\n"
                             "71 key escape\n72 key down\n73 key down\n74 key down\n75 key return\n85 netdump after\n";
    // Rowan joins second (player 2), walks right and says hello.
    std::string rowanScript = "size 800 600\nrealtime\nframes 155\n" + TO_FIND + joinAt(26, byBroadcast) +
                              "34 hold d\n44 release d\n52 key t\n53 text hello\n54 key return\n150 netdump final\n";
    // Fern waits on the find screen and joins once Moss has gone.
    std::string fernScript =
        "size 800 600\nrealtime\nframes 155\n" + TO_FIND + joinAt(92, byBroadcast) + "150 netdump final\n";

    ReplayCopy hazel(dir / "hazel", "Hazel", hostScript);
    ReplayCopy moss(dir / "moss", "Moss", mossScript);
    ReplayCopy rowan(dir / "rowan", "Rowan", rowanScript);
    ReplayCopy fern(dir / "fern", "Fern", fernScript);
    std::vector<ReplayCopy*> copies = {&hazel, &moss, &rowan, &fern};
    Clock::time_point started = Clock::now();
    for (int frame : SYNC_FRAMES) {
      std::cout << "frame " << frame << ": the longest stop " << syncAt(frame, copies).count() << " ms\n";
    }
    for (ReplayCopy* copy : copies) EXPECT_EQ(copy->finish(), 0);
    std::cout << "four copies played together for "
              << std::chrono::duration<double>(Clock::now() - started).count() << " s\n";

    const std::string hello = "chat Rowan: hello";
    const std::string morning = "chat Hazel: Morning";
    std::string tags = readText(hazel.dump("tags"));
    EXPECT_TRUE(hasLine(tags, "role host")) << tags;
    EXPECT_TRUE(hasLine(tags, "others 2")) << tags;
    EXPECT_EQ(linesStartingWith(tags, "other Moss ").size(), 1u) << tags;
    EXPECT_EQ(linesStartingWith(tags, "other Rowan ").size(), 1u) << tags;
    Picture shot = readPpm(readText(hazel.out / "tags.ppm"));
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);

    std::string before = readText(moss.dump("before"));
    EXPECT_TRUE(hasLine(before, "role guest")) << before;
    EXPECT_EQ(count(before, hello), 1) << before;
    EXPECT_EQ(count(before, morning), 1) << before;
    std::string after = readText(moss.dump("after"));
    EXPECT_TRUE(hasLine(after, "role ")) << after;
    EXPECT_TRUE(hasLine(after, "state menu")) << after;

    // What a guest sees of the others comes in the host's unreliable state messages, which
    // ENet holds back while a slow copy's connection is congested; the chat and the welcome
    // are reliable.
    std::string rowanFinal = readText(rowan.dump("final"));
    EXPECT_TRUE(hasLine(rowanFinal, "role guest")) << rowanFinal;
    EXPECT_EQ(count(rowanFinal, hello), 1) << rowanFinal;
    EXPECT_EQ(count(rowanFinal, morning), 1) << rowanFinal;

    std::string left = readText(hazel.dump("left"));
    EXPECT_TRUE(hasLine(left, "others 1")) << left;
    EXPECT_EQ(count(left, hello), 1) << left;
    EXPECT_EQ(count(left, morning), 1) << left;
    EXPECT_EQ(linesStartingWith(left, "other ").size(), 1u) << left;
    EXPECT_EQ(linesStartingWith(left, "other Rowan ").size(), 1u) << left;

    // Fern has Moss's slot, player 1, so she comes before Rowan in id order.
    std::string final = readText(hazel.dump("final"));
    EXPECT_TRUE(hasLine(final, "others 2")) << final;
    std::vector<std::string> others = linesStartingWith(final, "other ");
    ASSERT_EQ(others.size(), 2u) << final;
    EXPECT_TRUE(others[0].starts_with("other Fern ")) << final;
    EXPECT_TRUE(others[1].starts_with("other Rowan ")) << final;
    std::string fernFinal = readText(fern.dump("final"));
    EXPECT_TRUE(hasLine(fernFinal, "role guest")) << fernFinal;
    // Lines said before she came are not hers to see.
    EXPECT_EQ(count(fernFinal, hello), 0) << fernFinal;
  }
};

}  // namespace

TEST_F(ReplayCoop, ThreeCopiesJoinByAddressChatAndAFourthTakesTheFreedSlot) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "the copies need an X display (run under xvfb-run)";
  playTogether(false);
}

TEST_F(ReplayCoop, WithABroadcastRouteTheGuestsJoinThroughTheFoundRow) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "the copies need an X display (run under xvfb-run)";
  // In this private namespace only: broadcasts leave by the default route, here loopback.
  ASSERT_EQ(system("ip route add default dev lo src 127.0.0.1"), 0);
  playTogether(true);
}

// The co-op screens drawn by the real program, in this namespace where the find screen's
// probes go nowhere: the same script gives the same pictures byte for byte.
class ReplayCoopScreens : public ReplayRun {};

TEST_F(ReplayCoopScreens, TheCoopFindAndAddressScreensAreDeterministic) {
  const char* const shots[] = {"coop", "find", "address"};
  const std::string script =
      "size 800 600\nseed 3\nframes 16\n"
      "2 key down\n3 key return\n5 shot coop\n"
      "6 key down\n7 key return\n10 shot find\n"
      "11 key return\n12 text 10.0.0.7:22122\n14 shot address\n";
  std::map<std::string, std::string> first;
  for (int run = 0; run < 2; run++) {
    Outcome r = replay(script, "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* name : shots) {
      std::string bytes = read(dir / "out" / (std::string(name) + ".ppm"));
      ASSERT_EQ(readPpm(bytes).width, 800) << name;
      if (run == 0) {
        first[name] = bytes;
      } else {
        EXPECT_TRUE(bytes == first[name]) << name;
      }
    }
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
  }
  EXPECT_NE(first["coop"], first["find"]);
  // The veil of the address dialog darkens the find screen's lit first row.
  EXPECT_LT(designPixel(readPpm(first["address"]), 235, 200)[2] * 3,
            designPixel(readPpm(first["find"]), 235, 200)[2]);
}
