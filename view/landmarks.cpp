/*
 * Draws the stall, the campfire, the tent, lanterns and the other players in world coordinates, so
 * the camera transform must already be set. Depth comes from drawing order alone: within each
 * figure, later shapes cover earlier ones. Movement is worked out from playClock or the peers'
 * records, so nothing is kept between frames. Peers and the stall are skipped when off screen,
 * while the campfire, tent and lantern functions draw whenever they are called. The stall's sign
 * text also waits for worldLabels.stallSign, which has to be settled beforehand.
 */
#include "view/landmarks.h"

#include <cmath>
#include <numbers>

#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/camera.h"
#include "view/frame_layout.h"
#include "view/gloomcap.h"
#include "view/letterbox.h"
#include "view/world_labels.h"
#include "world/cap_colours.h"
#include "world/places.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr int CAMP_STONES = 9;
constexpr int CAMP_SPARKS = 5;
constexpr double CARRIED_LANTERN_SIDE = 30;
constexpr double CARRIED_LANTERN_DROP = 14;  // below the figure's centre, at its hand
// The stall's shopkeeper stands behind the counter.
constexpr double AWNING_LEFT = 1368;
constexpr double AWNING_WIDTH = 164;
constexpr int AWNING_STRIPES = 6;
constexpr double SIGN_TEXT_BOX = 200;

void drawCounter() {
  lg::setColor(0, 0, 0, 0.25f);
  lg::ellipse(FILL, 1450, 3544, 74, 10);
  lg::setColor(0.5f, 0.32f, 0.16f, 1);
  lg::roundedRectangle(FILL, 1380, 3506, 140, 36, 4, 4);
  lg::setColor(0.62f, 0.42f, 0.22f, 1);
  lg::roundedRectangle(FILL, 1376, 3502, 148, 9, 3, 3);
  lg::setLineWidth(1.5);
  lg::setColor(0.42f, 0.26f, 0.12f, 1);
  for (double y : {3519, 3527, 3535}) lg::line(1380, y, 1520, y);
}

void drawBerryBaskets() {
  // The baskets' x follows STALL, but their heights and the whole counter are fixed numbers, so
  // moving the stall means changing those too.
  for (double dx : {-46, 46}) {
    double x = STALL.x + dx;
    lg::setColor(0.78f, 0.6f, 0.32f, 1);
    lg::roundedRectangle(FILL, x - 15, 3494, 30, 10, 3, 3);
    for (int i = 0; i < 5; i++) {
      double bx = x - 10 + 5 * i;
      // Odd berries sit 3 higher than even ones. They stand 5 apart with a diameter of 6.4, so the
      // row overlaps into a heap.
      double by = i % 2 == 1 ? 3489 : 3492;
      lg::setColor(0.62f, 0.12f, 0.3f, 1);
      lg::circle(FILL, bx, by, 3.2f);
      lg::setColor(1, 1, 1, 0.45f);
      lg::circle(FILL, bx - 1.12, by - 1.12, 0.96f);
    }
  }
}

void drawAwningAndSign() {
  lg::setColor(0.45f, 0.28f, 0.13f, 1);
  lg::rectangle(FILL, 1378, 3404, 6, 100);
  lg::rectangle(FILL, 1516, 3404, 6, 100);
  double stripe = AWNING_WIDTH / AWNING_STRIPES;
  for (int i = 0; i < AWNING_STRIPES; i++) {
    double x = AWNING_LEFT + stripe * i;
    if (i % 2 == 0)
      lg::setColor(0.85f, 0.3f, 0.28f, 1);
    else
      lg::setColor(0.97f, 0.92f, 0.82f, 1);
    lg::rectangle(FILL, x, 3392, stripe, 18);
    // Centred on the stripe's lower edge, the circle hangs out as a half-round scallop. A stripe
    // is 164 / 6, about 27.3 wide, so the scallop drops about 13.7, and its upper half vanishes
    // into the 18-unit stripe of the same colour.
    lg::circle(FILL, x + stripe / 2, 3410, stripe / 2);
  }
  lg::setColor(0.62f, 0.42f, 0.22f, 1);
  lg::roundedRectangle(FILL, 1402, 3366, 96, 24, 4, 4);
  if (!worldLabels.stallSign) return;
  // In the built-in font the words are a few units wider than the 96-unit board; a box of
  // the board's width would break them onto the awning, so they stay one line, centred.
  useUiFont(STALL_SIGN_FONT);
  lg::setColor(1, 0.95f, 0.8f, 1);
  lg::printWrapped(STALL_SIGN, STALL.x - SIGN_TEXT_BOX / 2, STALL_SIGN_TOP, SIGN_TEXT_BOX, 1);
}

}  // namespace

void drawCampStones() {
  double t = playClock;
  double x = CAMPFIRE.x;
  double y = CAMPFIRE.y;
  lg::setColor(0, 0, 0, 0.25f);
  lg::ellipse(FILL, x, y + 6, 38, 11);
  for (int i = 0; i < CAMP_STONES; i++) {
    // Nine stones stand 40 degrees apart on a ring 24 wide and 10 high from its centre, flattened
    // to look as if it lies on the ground.
    double angle = TWO_PI * i / CAMP_STONES;
    lg::setColor(0.5 + 0.05 * (i % 3), 0.5f, 0.55f, 1);
    lg::ellipse(FILL, x + 24 * std::cos(angle), y + 10 * std::sin(angle), 7, 5);
  }
  lg::setLineWidth(7);
  lg::setColor(0.4f, 0.24f, 0.12f, 1);
  lg::line(x - 16, y + 4, x + 14, y - 6);
  lg::line(x + 16, y + 4, x - 14, y - 6);
  // Two sines of different speed make an uneven flicker between 0.82 and 1.18. The outer flame's
  // tip is at y - 36 * b and its foot at y + 8 * b, so it grows mostly upwards.
  double b = 1 + 0.12 * std::sin(12 * t) + 0.06 * std::sin(19 * t);
  lg::setColor(1, 0.4f, 0.1f, 1);
  lg::ellipse(FILL, x, y - 14 * b, 13, 22 * b);
  lg::setColor(1, 0.72f, 0.2f, 1);
  lg::ellipse(FILL, x, y - 11 * b, 8.5f, 15 * b);
  lg::setColor(1, 0.95f, 0.65f, 1);
  lg::ellipse(FILL, x, y - 8, 4, 8 * b);
  for (int k = 1; k <= CAMP_SPARKS; k++) {
    // The fraction r carries a spark from birth to end and starts it over. Steps of 0.2 spread the
    // five evenly over that cycle. A spark climbs from y - 26 to y - 68 while its alpha falls from
    // 1 to 0, so the jump back down does not show.
    double u = 0.7 * t + 0.2 * k;
    double r = u - std::floor(u);
    lg::setColor(1, 0.8f, 0.3f, 1 - r);
    lg::circle(FILL, x + 9 * std::sin(2 * t + 2.7 * k), y - 26 - 42 * r, 1.6f);
  }
}

void drawTent(double alpha) {
  // Set the tent's colours through this helper, or a part would stay solid while the rest fades:
  // at alpha 0.5 the shadow's 0.25 becomes 0.125.
  auto colour = [alpha](double r, double g, double b, double a) { lg::setColor(r, g, b, a * alpha); };
  colour(0, 0, 0, 0.25);
  lg::ellipse(FILL, 4610, 3679, 64, 11);
  colour(0.82, 0.32, 0.28, 1);
  lg::triangle(FILL, 4552, 3675, 4668, 3675, 4610, 3597);
  colour(1, 1, 1, 0.1);
  // A faint white over the left half makes that side look lit.
  lg::triangle(FILL, 4552, 3675, 4610, 3675, 4610, 3597);
  colour(0.13, 0.07, 0.07, 1);
  lg::triangle(FILL, 4593, 3675, 4627, 3675, 4610, 3633);
  lg::setLineWidth(2);
  colour(0.95, 0.82, 0.55, 1);
  lg::line(4552, 3675, 4610, 3597);
  lg::line(4668, 3675, 4610, 3597);
  colour(0.45, 0.3, 0.15, 1);
  lg::line(4610, 3597, 4610, 3579);
  colour(0.2, 0.45, 0.98, 1);
  lg::triangle(FILL, 4610, 3579, 4627, 3585, 4610, 3591);
  lg::setLineWidth(1.5);
  colour(0.8, 0.7, 0.5, 1);
  lg::line(4552, 3675, 4532, 3681);
  lg::line(4668, 3675, 4688, 3681);
  colour(0.3, 0.2, 0.1, 1);
  lg::line(4676, 3651, 4676, 3665);
  colour(1, 0.85, 0.35, 1);
  lg::circle(FILL, 4676, 3667, 4.5f);
}

void drawLantern(double x, double y) {
  // The flicker c runs from 0.7 to 1; it dims the glow and the bright core, while the frame and
  // the glass keep a steady colour.
  double c = 0.85 + 0.15 * std::sin(11 * playClock);
  lg::setColor(1, 0.85f, 0.4f, 0.25 * c);
  lg::circle(FILL, x, y, 16);
  lg::setColor(0.25f, 0.18f, 0.1f, 1);
  lg::setLineWidth(2);
  lg::line(x, y - 16, x, y - 9);
  lg::roundedRectangle(FILL, x - 6, y - 9, 12, 3, 1, 1);
  lg::setColor(1, 0.85f, 0.35f, 1);
  lg::roundedRectangle(FILL, x - 4.5, y - 6, 9, 12, 2, 2);
  lg::setColor(1, 0.97f, 0.7f, c);
  lg::roundedRectangle(FILL, x - 2, y - 3, 4, 6, 1, 1);
  lg::setColor(0.25f, 0.18f, 0.1f, 1);
  lg::roundedRectangle(FILL, x - 6, y + 6, 12, 3, 1, 1);
}

void drawCarriedLantern(double x, double y, std::string_view facing) {
  // Any facing other than left, up and down included, puts the lantern on the right.
  double side = facing == "left" ? -CARRIED_LANTERN_SIDE : CARRIED_LANTERN_SIDE;
  drawLantern(x + side, y + CARRIED_LANTERN_DROP);
}

// Their records come from peers: any colour number gives a cap row, and a position that is
// not finite is never on screen.
void drawPeers() {
  for (const auto& [id, other] : remotePlayers) {
    if (!isOnScreen(other.shownX, other.shownY, PEER_MARGIN)) continue;
    drawGloomcap(other.shownX, other.shownY, other.animTime, other.moving, other.facing, capColoursFor(other.colour),
                 other.hat, other.eyes, std::nullopt, false);
    if (other.lanternOn) drawCarriedLantern(other.shownX, other.shownY, other.facing);
  }
}

void drawShopkeeperStall() {
  // One test at the stall's own point stands for all its parts, so STALL_MARGIN has to reach the
  // farthest of them.
  if (!isOnScreen(STALL.x, STALL.y, STALL_MARGIN)) return;
  // The shopkeeper goes first, so the counter drawn next hides whatever of the figure it overlaps.
  // Phase 0 and no movement keep the figure standing still.
  drawGloomcap(SHOPKEEPER_FIGURE.x, SHOPKEEPER_FIGURE.y, 0, false, "down", SHOPKEEPER_COLOURS.cap, "", "",
               SHOPKEEPER_COLOURS.body, true);
  drawCounter();
  drawBerryBaskets();
  drawAwningAndSign();
}
