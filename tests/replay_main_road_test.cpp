// The main road through the real program: the title menu, a new game, walking,
// sprinting, pausing and the mouse on the menu rows.
#include <cstdlib>
#include <vector>

#include "tests/replay_fixture.h"

namespace {

class MainRoad : public ReplayRun {};

// The numbers of the hero line of a world dump: x, y, stamina, time of day, clock.
std::vector<double> heroLine(const std::string& dump) {
  size_t at = dump.find("\np ");
  if (at == std::string::npos) return {};
  std::istringstream line(dump.substr(at + 3));
  std::vector<double> fields(5);
  for (double& f : fields) line >> f;
  return fields;
}

}  // namespace

TEST_F(MainRoad, NewGameWalkSprintPauseAndResume) {
  const std::string script =
      "size 800 600\nseed 7\nframes 400\n"
      "2 netdump title\n"
      "2 key return\n2 key escape\n"
      "3 netdump started\n"
      "10 dump start\n10 hold w\n"
      "70 release w\n70 dump walked\n"
      "80 hold d\n80 hold lshift\n"
      "330 dump tired\n330 release d\n330 release lshift\n"
      "331 key escape\n"
      "332 netdump paused\n332 dump pausedA\n"
      "360 dump pausedB\n"
      "361 key return\n"
      "362 netdump resumed\n";
  Outcome r = replay(script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "title.txt"), "state menu"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "started.txt"), "state play"));

  auto start = heroLine(read(dir / "out" / "start.txt"));
  auto walked = heroLine(read(dir / "out" / "walked.txt"));
  ASSERT_EQ(start.size(), 5u);
  ASSERT_EQ(walked.size(), 5u);
  // Holding "w" for 60 frames walks one second at 230 units per second.
  EXPECT_NEAR(start[1] - walked[1], 230, 1e-6);
  EXPECT_EQ(start[0], walked[0]);

  // 100 stamina at 25 per second runs out in 4 s of the 250 sprinted frames.
  auto tired = heroLine(read(dir / "out" / "tired.txt"));
  ASSERT_EQ(tired.size(), 5u);
  EXPECT_EQ(tired[2], 0);
  EXPECT_GT(tired[0], walked[0] + 4 * 230 * 1.6 - 1);

  EXPECT_TRUE(hasLine(read(dir / "out" / "paused.txt"), "state paused"));
  // The day clock stands still under the pause menu.
  auto pausedA = heroLine(read(dir / "out" / "pausedA.txt"));
  auto pausedB = heroLine(read(dir / "out" / "pausedB.txt"));
  ASSERT_EQ(pausedB.size(), 5u);
  EXPECT_EQ(pausedA[3], pausedB[3]);
  EXPECT_GT(pausedB[4], pausedA[4]);
  EXPECT_TRUE(hasLine(read(dir / "out" / "resumed.txt"), "state play"));
}

TEST_F(MainRoad, MouseClicksHitTheDrawnMenuRowsAtTwoWindowSizes) {
  // Without a save the title has 7 rows at y = 284 + 40k, 36 high; "Back" of how-to is at y 520.
  // Both windows have the design area's aspect, so a design point lands at point * scale.
  struct Size {
    int width, height;
    double scale;
  };
  for (Size size : {Size{800, 600, 1.0}, Size{1024, 768, 1.28}}) {
    auto at = [&](double x, double y) {
      return std::to_string(x * size.scale) + " " + std::to_string(y * size.scale);
    };
    const std::string script = "size " + std::to_string(size.width) + " " + std::to_string(size.height) +
                               "\nframes 12\n"
                               "2 move " + at(400, 462) + "\n2 press " + at(400, 462) + " 1\n2 unpress\n"
                               "3 netdump howto\n"
                               "4 press " + at(400, 540) + " 1\n"
                               "5 netdump back\n"
                               "6 press " + at(400, 342) + " 1\n"
                               "7 netdump coop\n"
                               "8 press " + at(400, 30) + " 1\n"
                               "9 netdump still\n";
    Outcome r = replay(script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(hasLine(read(dir / "out" / "howto.txt"), "state howto")) << size.width;
    EXPECT_TRUE(hasLine(read(dir / "out" / "back.txt"), "state menu")) << size.width;
    EXPECT_TRUE(hasLine(read(dir / "out" / "coop.txt"), "state coop")) << size.width;
    EXPECT_TRUE(hasLine(read(dir / "out" / "still.txt"), "state coop")) << size.width;
  }
}

TEST_F(MainRoad, DayTurnsToNightWhenTheDayReachesSixHundredSeconds) {
  // The day clock is set one second before dusk, so the replay stays short; the full
  // 600 s of play are covered by the per-frame update's own tests.
  const std::string script =
      "size 640 480\nseed 3\nframes 80\n"
      "2 key space\n2 key escape\n"
      "3 netdump start\n"
      "3 poke_tod day 599\n"
      "50 netdump late\n"
      "70 netdump night\n";
  Outcome r = replay(script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "start.txt"), "tod day 1"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "late.txt"), "tod day 1"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "night.txt"), "tod night 1"));
}
