// The world's labels as the frame lays them out, in an 800 by 600 window (one virtual unit
// per pixel): the items in reach are named nearest first, and a crowd of them on the hero
// keeps two labels rather than a column; a label keeps off the lantern line at night.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/world_window.h"
#include "view/camera.h"
#include "view/frame_layout.h"
#include "view/gloomcap.h"
#include "view/label_placement.h"
#include "view/world_labels.h"

namespace {

class WorldLabelsLayout : public WorldWindowTest {
 protected:
  void SetUp() override {
    WorldWindowTest::SetUp();
    clearTheGround();
  }

  static void layOut() {
    layOutFrame(0);
    layOutWorldLabels();
  }

  // The label holding the words; null when none was laid out.
  static const WorldLabel* labelWith(const std::string& words) {
    for (size_t k = 0; k < worldLabels.count; k++) {
      if (worldLabels.labels[k].text.find(words) != std::string::npos) return &worldLabels.labels[k];
    }
    return nullptr;
  }

  static std::shared_ptr<Item> itemAt(double x, double y, double q) {
    auto item = std::make_shared<Item>(Item{"coffee", x, y, q, false, 0, 0, false, false});
    worldItems.push_back(item);
    return item;
  }
};

// Five items under the hero, the farther ones first in the world's list: the two nearest
// are named, the nearest just over the hero's cap and the next one a line above it.
TEST_F(WorldLabelsLayout, ItemsOnTheHeroNameTheNearestTwo) {
  player->x = 3000;
  player->y = 3000;
  for (int i = 4; i >= 0; i--) itemAt(3000, 3000 + 5 * i, 10 + i);
  layOut();
  const WorldLabel* nearest = labelWith("Q10 ");
  const WorldLabel* next = labelWith("Q11 ");
  ASSERT_TRUE(nearest && next);
  EXPECT_TRUE(nearest->shown);
  EXPECT_TRUE(next->shown);
  double capTop = player->y + GLOOMCAP_HEAD.y;
  const Rect& box = nearest->line.box;
  double textHeight = nearest->line.plate.h - 2 * PLATE_TOP_PAD;
  EXPECT_DOUBLE_EQ(box.y + textHeight, capTop - LABEL_GAP);
  EXPECT_DOUBLE_EQ(next->line.box.y, box.y - textHeight - LABEL_GAP);
  for (const char* words : {"Q12 ", "Q13 ", "Q14 "}) {
    ASSERT_TRUE(labelWith(words)) << words;
    EXPECT_FALSE(labelWith(words)->shown) << words;
  }
}

// In the world's top-left corner the hero stands low on the screen, and an item's label
// reaches the line that tells of the lantern at night: it moves down off it.
TEST_F(WorldLabelsLayout, ALabelKeepsOffTheLanternLineAtNight) {
  player->x = 40;
  player->y = 190;
  itemAt(40, 150, 50);
  for (const char* phase : {"day", "night"}) {
    timeOfDay.phase = phase;
    layOut();
    const WorldLabel* label = labelWith("Q50");
    ASSERT_TRUE(label && label->shown) << phase;
    double top = label->line.box.y;
    if (timeOfDay.phase == "day") {
      EXPECT_EQ(top, 150 - 56);
    } else {
      ASSERT_TRUE(frameLayout.lanternLine);
      EXPECT_EQ(top, frameLayout.lanternLine->y + frameLayout.lanternLine->h);
    }
  }
}

}  // namespace
