// A night in the tent through the real program: the sleep screen, the next morning, the
// hero back in front of the tent and the save, and the tent turning the hero away by day.

#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"

namespace {

class SleepReplay : public ReplayRun {};

}  // namespace

TEST_F(SleepReplay, ANightInTheTentEndsOnTheNextMorning) {
  // The action key at frame 5; the day changes 1.6 s (96 frames) and play returns 3.2 s
  // (192 frames) into the sleep screen.
  Outcome r = replay(
      "size 320 240\nseed 5\nframes 208\n"
      "2 key return\n2 key escape\n"
      "4 poke_tod night 0\n4 poke_player 4610 3700\n"
      "5 key e\n"
      "6 netdump asleep\n"
      "105 netdump morning\n"
      "205 netdump awake\n205 dump world\n"
      "206 key e\n"
      "207 netdump day\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string asleep = read(dir / "out" / "asleep.txt");
  EXPECT_TRUE(hasLine(asleep, "state sleep"));
  EXPECT_TRUE(hasLine(asleep, "tod night 1"));
  std::string morning = read(dir / "out" / "morning.txt");
  EXPECT_TRUE(hasLine(morning, "state sleep"));
  EXPECT_TRUE(hasLine(morning, "tod day 2"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "awake.txt"), "state play"));
  std::vector<std::string> hero = linesStartingWith(read(dir / "out" / "world.txt"), "p ");
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(hero[0].rfind("p 4598 3721 ", 0), 0u) << hero[0];
  EXPECT_TRUE(hasLine(read(dir / "out" / "day.txt"), "msg You're not sleepy yet. Sleep once night falls!"));

  Value save = parseSaveText(read(dir / "saves" / "gloomcap_save.dat"));
  EXPECT_EQ(save.getFieldC("stats").getFieldC("nights").number, 1);
  EXPECT_EQ(save.getFieldC("tod").getFieldC("day").number, 2);
  EXPECT_EQ(save.getFieldC("tod").getFieldC("phase").string, "day");
}
