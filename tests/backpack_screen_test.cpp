// The backpack screen's slot hit test, on the rectangles the screen draws.
#include "view/backpack_screen.h"

#include <gtest/gtest.h>

#include "view/menu_layout.h"

TEST(BackpackSlots, EdgesHitAndGapsMiss) {
  struct Case {
    double x, y;
    int slot;
  };
  const Case cases[] = {
      {78, 82, 1},    {283, 206, 1},  // both corners of the first slot
      {290, 100, 0},  {288, 100, 0},  // the gap between the first two columns
      {100, 210, 0},  {100, 219.5, 0},  // the gap between the first two rows
      {298, 82, 2},   {518, 358, 9},  {723, 482, 9}, {77.9, 82, 0}, {723.1, 482, 0}, {400, 20, 0},
      {300, 230, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(backpackSlotAt(c.x, c.y), c.slot) << c.x << ", " << c.y;
}

TEST(BackpackSlots, NineSlotsFillRowByRow) {
  for (int i = 1; i <= 9; i++) {
    Rect r = backpackSlotRect(i);
    EXPECT_EQ(r.x, 78 + 220 * ((i - 1) % 3)) << i;
    EXPECT_EQ(r.y, 82 + 138 * ((i - 1) / 3)) << i;
    EXPECT_EQ(backpackSlotAt(r.x + r.w / 2, r.y + r.h / 2), i);
  }
}
