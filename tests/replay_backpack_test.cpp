// The backpack screen through the real program: nine items with three picks, dropping by
// right click and moving the cursor by middle click.
#include "tests/replay_fixture.h"
#include "view/menu_layout.h"

namespace {

class BackpackReplay : public ReplayRun {};

// The first three coffees become the brew picks; the berry is slot 6.
const char* NINE_ITEMS =
    "size 800 600\nseed 5\nframes 12\n2 key return\n2 key escape\n"
    "4 poke_bag coffee 72\n4 poke_bag coffee 81\n4 poke_bag coffee 90\n4 poke_bag matcha 64\n4 poke_bag tea 30\n"
    "4 poke_bag berry 50\n4 poke_bag matcha 88\n4 poke_bag tea 77\n4 poke_bag tea 95\n"
    "5 key i\n6 shot pack\n6 netdump packed\n"
    // A right click on slot 5, then a middle click on the picked slot 1.
    "7 press 400.5 282 2\n8 netdump dropped\n8 shot dropped\n"
    "9 press 180.5 144 3\n10 netdump middle\n10 shot middle\n";

const std::array<int, 3> PICKED_WASH{92, 95, 47};
const std::array<int, 3> SLOT_BROWN{114, 71, 38};
const std::array<int, 3> BADGE_GREEN{51, 178, 76};
const std::array<int, 3> CURSOR_YELLOW{255, 229, 76};

}  // namespace

TEST_F(BackpackReplay, NineItemsShowTheirPicksAndClicksDropOrMoveTheCursor) {
  std::string firstShot;
  for (int run = 0; run < 2; run++) {
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
    // The ninth item would unlock an achievement whose card covers the top slots.
    std::ofstream(dir / "saves" / "gloomcap_profile.dat") << "return {[\"ach\"]={[\"pack\"]=true}}";
    Outcome r = replay(NINE_ITEMS);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::string shot = read(dir / "out" / "pack.ppm");
    if (run == 0) firstShot = shot;
    EXPECT_TRUE(shot == firstShot) << "two runs draw the same backpack";
  }
  std::string packed = read(dir / "out" / "packed.txt");
  EXPECT_TRUE(hasLine(packed, "state pack"));
  EXPECT_TRUE(hasLine(packed, "bag 9"));

  Picture pack = readPpm(firstShot);
  ASSERT_EQ(pack.width, 800);
  for (int i = 1; i <= 9; i++) {
    Rect slot = backpackSlotRect(i);
    bool picked = i <= 3;
    EXPECT_EQ(designPixel(pack, slot.x + 190, slot.y + 110), picked ? PICKED_WASH : SLOT_BROWN) << "slot " << i;
    EXPECT_EQ(designPixel(pack, slot.x + 11, slot.y + 20) == BADGE_GREEN, picked) << "slot " << i;
    EXPECT_EQ(designPixel(pack, slot.x, slot.y + 62) == CURSOR_YELLOW, i == 1) << "slot " << i;
  }

  std::string dropped = read(dir / "out" / "dropped.txt");
  EXPECT_TRUE(hasLine(dropped, "bag 8"));
  EXPECT_TRUE(hasLine(dropped, "msg Dropped Yellow flower (quality 30)."));
  EXPECT_FALSE(hasLine(dropped, "bag tea 30"));

  // The middle click leaves the items and the picks alone and only moves the cursor.
  std::string middle = read(dir / "out" / "middle.txt");
  EXPECT_EQ(linesStartingWith(middle, "bag "), linesStartingWith(dropped, "bag "));
  Picture after = readPpm(read(dir / "out" / "middle.ppm"));
  Rect slot1 = backpackSlotRect(1);
  Rect slot5 = backpackSlotRect(5);
  EXPECT_EQ(designPixel(after, slot1.x, slot1.y + 62), CURSOR_YELLOW);
  EXPECT_NE(designPixel(after, slot5.x, slot5.y + 62), CURSOR_YELLOW);
  EXPECT_EQ(designPixel(readPpm(read(dir / "out" / "dropped.ppm")), slot5.x, slot5.y + 62), CURSOR_YELLOW);
  EXPECT_EQ(designPixel(after, slot1.x + 11, slot1.y + 20), BADGE_GREEN);
  EXPECT_EQ(designPixel(after, slot1.x + 190, slot1.y + 110), PICKED_WASH);
}
