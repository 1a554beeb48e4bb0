// The intro story between "Play" and the forest, through the real program.
#include "tests/replay_fixture.h"

namespace {

class StoryReplay : public ReplayRun {};

}  // namespace

// The first return opens the story at frame 2. Return, space and e then turn pages 1 to 4, so each
// key is shown to work, and the return at frame 8 leaves the last page.
TEST_F(StoryReplay, TheIntroTurnsFourPagesThenPlays) {
  Outcome r = replay(
      "size 1024 768\nseed 9\nframes 12\n"
      "2 key return\n"
      "3 netdump page1\n3 shot page1\n"
      "4 key return\n5 key space\n6 key e\n"
      "7 netdump page4\n7 shot page4\n"
      "8 key return\n"
      "9 netdump played\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "page1.txt"), "state story"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "page4.txt"), "state story"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "played.txt"), "state play"));
  // Both dumps say only "story", so the two pictures are what proves that pages were turned in
  // between.
  EXPECT_NE(read(dir / "out" / "page1.ppm"), read(dir / "out" / "page4.ppm"));
}

TEST_F(StoryReplay, EscapeSkipsTheIntroAtOnce) {
  Outcome r = replay(
      "size 640 480\nseed 9\nframes 6\n"
      "2 key return\n"
      "3 netdump story\n3 key escape\n"
      "4 netdump played\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "story.txt"), "state story"));
  EXPECT_TRUE(hasLine(read(dir / "out" / "played.txt"), "state play"));
}
