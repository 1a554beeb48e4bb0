// The world's labels as the frame lays them out, in an 800 by 600 window (one virtual unit
// per pixel): the items in reach are named nearest first, and a crowd of them on the hero
// keeps two labels rather than a column; a label keeps off the lantern line at night; his
// speech bubble's tail points at him or is left out.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/world_window.h"
#include "view/camera.h"
#include "view/frame_layout.h"
#include "view/gloomcap.h"
#include "view/label_placement.h"
#include "view/messages.h"
#include "view/world_labels.h"
#include "world/areas.h"
#include "world/places.h"
#include "world/shopkeeper.h"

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

// His bubble's tail points down at him while it stands over him; moved down below the
// notices at the top of the view, or in from the view's side past him, it has none.
TEST_F(WorldLabelsLayout, TheBubblesTailPointsAtHimOrIsLeftOut) {
  struct Case {
    const char* what;
    double heroX, heroY;
    bool banners;
    bool tail;
  };
  const Case cases[] = {
      {"at the talk point", SHOPKEEPER_TALK_POINT.x, SHOPKEEPER_TALK_POINT.y, false, true},
      {"at the far edge of his range", SHOPKEEPER_TALK_POINT.x, SHOPKEEPER_TALK_POINT.y + 79, false, true},
      {"entering the grove under its banner", SHOPKEEPER_TALK_POINT.x, SHOPKEEPER_TALK_POINT.y + 60, true, false},
      {"far to his right", STALL.x + 380, SHOPKEEPER_TALK_POINT.y, false, false},
  };
  shopkeeperSpeech = "Hmph. I'll take 'em. Don't expect a thank you.";
  timeOfDay.phase = "night";
  for (const Case& c : cases) {
    player->x = c.heroX;
    player->y = c.heroY;
    shopkeeperSpeechTimer = 3;
    banner.reset();
    areaBanner.reset();
    if (c.banners) {
      const Area& grove = AREAS[AUTUMN_GROVE];
      showBanner(std::string(grove.name), std::string(grove.blurb));
      areaBanner = AreaBanner{std::string(grove.name), 2};
    }
    layOut();
    ASSERT_TRUE(worldLabels.bubble) << c.what;
    const SpeechBubble& bubble = *worldLabels.bubble;
    EXPECT_EQ(bubble.tailX.has_value(), c.tail) << c.what;
    if (bubble.tailX) {
      EXPECT_EQ(*bubble.tailX, STALL.x) << c.what;
      EXPECT_LE(bubble.tipY, SHOPKEEPER_FIGURE.y) << c.what;
    } else {
      EXPECT_TRUE(bubble.tipY > SHOPKEEPER_FIGURE.y || bubble.body.x + 14 > STALL.x) << c.what;
    }
  }
}

}  // namespace
