// The landmarks, the stall and the other players under a real 800 by 600 window (one
// virtual unit per pixel): a scene with two remote players, what peers' odd records draw,
// the speech bubble's fading, the talk prompt, the stall's culling and the shopkeeper
// screen's empty line. The scene is left as peers_scene.ppm in the working folder.

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "coop/session.h"
#include "tests/gl_window.h"
#include "tests/world_window.h"
#include "view/frame_layout.h"
#include "view/landmarks.h"
#include "view/shopkeeper_screen.h"
#include "view/world_labels.h"
#include "view/world_view.h"
#include "world/places.h"
#include "world/shopkeeper.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The hero stands at the screen point (400, 300).
constexpr Place HERO{3000, 5000};

// Nothing on the ground, so the frames show only the ground, the hero and what a test adds.
class Landmarks : public WorldWindowTest {
 protected:
  void SetUp() override {
    WorldWindowTest::SetUp();
    clearTheGround();
    player->x = HERO.x;
    player->y = HERO.y;
    playClock = 2;
  }

  // The 800 by 600 view's top-left corner at (x, y), inside the world.
  static void lookFrom(double x, double y) { placeCamera(x + 400, y + 300, 800, 600); }

  // Only the stall with its prompt, seen by a camera whose top-left corner is at (x, y), on
  // black.
  static lg::Screenshot stallSeenFrom(double x, double y) {
    lookFrom(x, y);
    lg::resetTransform();
    lg::clear(0, 0, 0, 1);
    lg::push();
    lg::translate(float(-x), float(-y));
    drawShopkeeperStall();
    lg::pop();
    layOutWorldLabels();
    drawWorldLabels();
    lg::endFrame();
    return lg::captureScreen();
  }
};

RemotePlayer otherAt(double x, double y) {
  RemotePlayer other;
  other.shownX = other.targetX = x;
  other.shownY = other.targetY = y;
  other.colour = 1;
  other.facing = "down";
  return other;
}

bool hasBrightPixelIn(const lg::Screenshot& shot, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      std::array<int, 3> p = pixelAt(shot, x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) return true;
    }
  }
  return false;
}

}  // namespace

TEST_F(Landmarks, TwoRemotePlayersOneUnnamedAndOneCarryingItsLanternLeft) {
  RemotePlayer unnamed = otherAt(HERO.x - 150, HERO.y);
  unnamed.colour = 3;
  RemotePlayer walker = otherAt(HERO.x + 150, HERO.y);
  walker.name = "Mira";
  walker.hasName = true;
  walker.facing = "left";
  walker.lanternOn = true;
  remotePlayers = {{1, unnamed}, {2, walker}};
  lg::Screenshot scene = frame();
  writePpm(scene, "peers_scene.ppm");
  EXPECT_EQ(scene.pixels, frame().pixels);

  // The unnamed player's tag reads "Friend", exactly as a player of that name.
  remotePlayers[1].name = "Friend";
  remotePlayers[1].hasName = true;
  EXPECT_EQ(frame().pixels, scene.pixels);
  remotePlayers[1].name = "Friends";
  EXPECT_TRUE(differsIn(frame(), scene, 180, 225, 320, 260));
  remotePlayers[1] = unnamed;

  // The lantern hangs 30 to the left of the player facing left, 14 below its centre.
  remotePlayers[2].lanternOn = false;
  lg::Screenshot unlit = frame();
  EXPECT_TRUE(differsIn(scene, unlit, 550 - 30 - 16, 314 - 16, 550 - 30 + 16, 314 + 16));
  EXPECT_FALSE(differsIn(scene, unlit, 550 + 14, 300 - 80, 550 + 50, 314 + 30));
  std::array<int, 3> glass = pixelAt(scene, 550 - 30 + 3, 314 + 4);
  EXPECT_EQ(glass, (std::array<int, 3>{255, 216, 89}));
}

TEST_F(Landmarks, AColourThatIsNoWholeNumberUpToFiveDrawsTheBlueCap) {
  remotePlayers = {{1, otherAt(HERO.x + 120, HERO.y)}};
  lg::Screenshot blue = frame();
  for (double colour : {0.0, 2.5, -1.0, 6.0, 1e300, INF, -INF, NOT_A_NUMBER}) {
    remotePlayers[1].colour = colour;
    EXPECT_EQ(frame().pixels, blue.pixels) << colour;
  }
  remotePlayers[1].colour = 3;
  EXPECT_NE(frame().pixels, blue.pixels);
}

TEST_F(Landmarks, APositionThatIsNotFiniteDrawsNothing) {
  lg::Screenshot nobody = frame();
  const std::pair<double, double> places[] = {
      {NOT_A_NUMBER, HERO.y}, {INF, HERO.y}, {-INF, HERO.y}, {HERO.x, INF}, {HERO.x, NOT_A_NUMBER}};
  for (auto [x, y] : places) {
    RemotePlayer other = otherAt(x, y);
    other.lanternOn = true;
    remotePlayers = {{1, other}};
    EXPECT_EQ(frame().pixels, nobody.pixels) << x << " " << y;
  }
}

TEST_F(Landmarks, TheBubbleStaysWhileHisScreenIsOpenAndFadesOverItsLastSecond) {
  shopkeeperSpeech = "Good riddance.";
  // The stall's centre at the screen point (400, 300): the bubble's top band is at y 128
  // and its tail's middle at y 160.
  struct Case {
    const char* state;
    double timer;
    int brightness;
  };
  for (Case c : {Case{"vezuv", 0, 242}, Case{"vezuv", 3, 242}, Case{"play", 3, 242}, Case{"play", 0.5, 121},
                 Case{"play", 0, 0}}) {
    gameState = c.state;
    shopkeeperSpeechTimer = c.timer;
    lg::Screenshot shot = stallSeenFrom(1050, 3200);
    EXPECT_NEAR(pixelAt(shot, 400, 128)[0], c.brightness, 2) << c.state << " " << c.timer;
    EXPECT_NEAR(pixelAt(shot, 400, 160)[0], c.brightness, 2) << c.state << " " << c.timer;
  }
}

TEST_F(Landmarks, TheTalkPromptShowsOnlyInPlayWithinReach) {
  struct Case {
    const char* state;
    double y;
    bool prompt;
  };
  for (Case c : {Case{"play", 3560, true}, Case{"play", 3669.9, true}, Case{"play", 3670, false},
                 Case{"vezuv", 3560, false}}) {
    gameState = c.state;
    player->x = SHOPKEEPER_TALK_POINT.x;
    player->y = c.y;
    lg::Screenshot shot = stallSeenFrom(1050, 3200);
    // Below the counter's shadow, where the prompt's line sits.
    EXPECT_EQ(hasBrightPixelIn(shot, 300, 356, 500, 372), c.prompt) << c.state << " " << c.y;
  }
}

// His parting words stay with the stall: walked away from it, they are not carried along.
TEST_F(Landmarks, TheStallAndHisWordsAreCulledOnlyBeyondAMarginOf160) {
  struct Case {
    double cameraX;
    bool drawn;
  };
  gameState = "play";
  shopkeeperSpeech = "Good riddance.";
  shopkeeperSpeechTimer = 3;
  for (Case c : {Case{STALL.x + 159.5, true}, Case{STALL.x + 160, false}, Case{STALL.x - 800 - 160, false},
                 Case{STALL.x - 800 - 159.5, true}}) {
    lookFrom(c.cameraX, 3200);
    lg::flush();
    drawShopkeeperStall();
    EXPECT_EQ(!lg::pendingVertices().empty(), c.drawn) << c.cameraX;
    lg::flush();
    layOutWorldLabels();
    EXPECT_EQ(worldLabels.bubble.has_value(), c.drawn) << c.cameraX;
  }
}

// The sign's words are painted with the world, under the HUD: over his head they show;
// from the far edge of his talk range they would stand under the top bar, and give way.
TEST_F(Landmarks, TheSignsWordsShowUnlessTheTopBarStandsOverThem) {
  player->x = STALL.x;
  player->y = SHOPKEEPER_TALK_POINT.y;
  lg::Screenshot near = frame();
  EXPECT_TRUE(worldLabels.stallSign);
  // The words' row, 112 units below the view's top, across the board's middle.
  EXPECT_TRUE(hasBrightPixelIn(near, 370, 112, 430, 125));
  player->y = SHOPKEEPER_TALK_POINT.y + 109;
  frame();
  EXPECT_FALSE(worldLabels.stallSign);
}

TEST_F(Landmarks, AnEmptyLineStillShowsItsQuotes) {
  shopkeeperSpeech.clear();
  lg::resetTransform();
  lg::clear(0, 0, 0, 1);
  drawShopkeeperScreen({});
  lg::endFrame();
  lg::Screenshot shot = lg::captureScreen();
  EXPECT_TRUE(hasBrightPixelIn(shot, 208, 336, 224, 362));
  EXPECT_FALSE(hasBrightPixelIn(shot, 226, 336, 400, 362));
}
