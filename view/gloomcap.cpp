/*
 * Draws one mushroom-capped figure out of plain shapes, in a local space whose origin is at its
 * feet and whose y grows downward, so body parts have negative y. drawGloomcap picks a view from
 * the facing, works out the hop, squash and tilt, sets the transform and then calls the part
 * helpers from back to front. Later parts paint over earlier ones, so the order of the calls is
 * what puts straps on the body, the cap over its top and the hat over the cap.
 */
#include "view/gloomcap.h"

#include <cmath>
#include <numbers>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "world/state.h"

using lg::FILL;
using lg::LINE;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The first three numbers colour the body, the last three the feet.
constexpr BodyColours HERO_BODY_COLOURS{0.92, 0.95, 1, 0.72, 0.8, 0.95};

enum class View { Front, Side, Back };

// These helpers set the current colour, which stays in force for every shape until the next
// change.
void ink() { lg::setColor(0.1f, 0.1f, 0.2f, 1); }
void blush() { lg::setColor(1, 0.55f, 0.65f, 0.65f); }
void white() { lg::setColor(1, 1, 1, 1); }
void packColour() { lg::setColor(0.93f, 0.58f, 0.25f, 1); }
void pocketColour() { lg::setColor(0.75f, 0.42f, 0.15f, 1); }
void buckleColour() { lg::setColor(1, 0.85f, 0.3f, 1); }

void rounded(float x, float y, float w, float h, float r) { lg::roundedRectangle(FILL, x, y, w, h, r, r); }

// The back view draws nothing here, because drawPackOver paints the whole pack on top of the body
// instead. In front view the pack spans -19 to 19 and the body -12 to 12, so 7 units stick out
// each side, just the width of a pocket.
void drawPackBehind(View view) {
  if (view == View::Front) {
    packColour();
    rounded(-19, -26, 38, 24, 9);
    pocketColour();
    rounded(-19, -13, 7, 8, 3);
    rounded(12, -13, 7, 8, 3);
    buckleColour();
    lg::circle(FILL, -16, -9, 1.5f);
    lg::circle(FILL, 16, -9, 1.5f);
  } else if (view == View::Side) {
    packColour();
    rounded(-25, -26, 17, 23, 8);
    pocketColour();
    rounded(-25, -14, 8, 9, 3);
    buckleColour();
    lg::circle(FILL, -21, -10, 1.5f);
  }
}

// From the back the pack covers the body; from the front and side only its straps show.
void drawPackOver(View view) {
  if (view == View::Back) {
    packColour();
    rounded(-17, -27, 34, 26, 9);
    lg::setColor(0.8f, 0.45f, 0.17f, 1);
    rounded(-17, -27, 34, 11, 8);
    pocketColour();
    rounded(-10, -12, 20, 9, 3);
    buckleColour();
    lg::circle(FILL, 0, -17, 2);
    return;
  }
  // Only the front and side views get this far.
  lg::setColor(0.7f, 0.38f, 0.14f, 1);
  lg::setLineWidth(2.5f);
  if (view == View::Front) {
    lg::line(-11.5f, -22, -11.5f, -4);
    lg::line(11.5f, -22, 11.5f, -4);
  } else {
    lg::line(-6, -22, -6, -4);
  }
}

// The first three colours paint the dome and its rim, the last three the spots. Angles from PI to
// 2 PI give the upper half, since y grows downward; the flat ellipse rounds off the dome's
// straight lower edge.
void drawCap(const CapColours& colours) {
  lg::setColor(colours[0], colours[1], colours[2], 1);
  lg::arc(FILL, lg::ARC_PIE, 0, -26, 30, PI, 2 * PI);
  lg::ellipse(FILL, 0, -26, 30, 4);
  lg::setColor(1, 1, 1, 0.35f);
  lg::ellipse(FILL, -14, -46, 7, 3);
  lg::setColor(colours[3], colours[4], colours[5], 1);
  lg::circle(FILL, -13, -36, 5);
  lg::circle(FILL, 10, -43, 6);
  lg::circle(FILL, 3, -32, 3.5f);
  lg::circle(FILL, 21, -33, 3);
}

void drawFrontFace() {
  blush();
  lg::circle(FILL, -10, -9.5f, 3);
  lg::circle(FILL, 10, -9.5f, 3);
  ink();
  lg::circle(FILL, -6, -14, 3.4f);
  lg::circle(FILL, 6, -14, 3.4f);
  white();
  lg::circle(FILL, -7.2f, -15.2f, 1.3f);
  lg::circle(FILL, 4.8f, -15.2f, 1.3f);
  ink();
  lg::setLineWidth(1.3f);
  // Angles between 0 and PI run below the centre, so this arc curves as a smile; the 0.3 trims
  // both ends.
  lg::arc(LINE, lg::ARC_OPEN, 0, -10, 3, 0.3f, PI - 0.3f);
}

void drawSideFace() {
  blush();
  lg::circle(FILL, 4, -9, 3);
  ink();
  lg::circle(FILL, 6, -14, 3.4f);
  white();
  lg::circle(FILL, 5, -15.2f, 1.3f);
  ink();
  lg::setLineWidth(1.3f);
  lg::arc(LINE, lg::ARC_OPEN, 7, -10, 2.5f, 0.3f, PI - 0.3f);
}

// The grumpy elder: narrowed eyes, slanted brows, a frown and a grey moustache.
void drawShopkeeperFace() {
  ink();
  lg::ellipse(FILL, -6, -14, 3.2f, 2);
  lg::ellipse(FILL, 6, -14, 3.2f, 2);
  lg::setLineWidth(2);
  // The inner ends sit 2.5 units lower than the outer ones, which makes the scowl.
  lg::line(-10, -20, -3, -17.5f);
  lg::line(10, -20, 3, -17.5f);
  lg::setLineWidth(1.5f);
  // The upper part of the circle this time, so the mouth turns down.
  lg::arc(LINE, lg::ARC_OPEN, 0, -2.6f, 3, PI + 0.4f, 2 * PI - 0.4f);
  lg::setColor(0.62f, 0.62f, 0.64f, 1);
  lg::ellipse(FILL, -4.6f, -8.6f, 5.2f, 2.6f);
  lg::ellipse(FILL, 4.6f, -8.6f, 5.2f, 2.6f);
  lg::circle(FILL, -9.4f, -7.4f, 2);
  lg::circle(FILL, 9.4f, -7.4f, 2);
  lg::setColor(0.78f, 0.78f, 0.8f, 1);
  lg::ellipse(FILL, -4, -9.4f, 3, 1.1f);
  lg::ellipse(FILL, 4, -9.4f, 3, 1.1f);
}

// The fill is mostly transparent and goes down before the frame, so the eyes drawn earlier show
// through and the outline stays crisp. The caller skips the back view, so the other branch is the
// side view.
void drawGlasses(View view) {
  const lg::Colour tint{0.75f, 0.9f, 1, 0.25f};
  const lg::Colour frame{0.18f, 0.14f, 0.12f, 1};
  lg::setLineWidth(1.6f);
  if (view == View::Front) {
    lg::setColor(tint.r, tint.g, tint.b, tint.a);
    lg::circle(FILL, -6, -14, 5);
    lg::circle(FILL, 6, -14, 5);
    lg::setColor(frame.r, frame.g, frame.b, frame.a);
    lg::circle(LINE, -6, -14, 5);
    lg::circle(LINE, 6, -14, 5);
    lg::line(-1, -14.5f, 1, -14.5f);
    lg::line(-11, -15, -12.5f, -16);
    lg::line(11, -15, 12.5f, -16);
  } else {
    lg::setColor(tint.r, tint.g, tint.b, tint.a);
    lg::circle(FILL, 7, -14, 4.5f);
    lg::setColor(frame.r, frame.g, frame.b, frame.a);
    lg::circle(LINE, 7, -14, 4.5f);
    lg::line(2.5f, -15, -8, -16.5f);
  }
}

void cyanLens() { lg::setColor(0.15f, 0.8f, 0.95f, 0.85f); }
void redLens() { lg::setColor(0.95f, 0.15f, 0.2f, 0.85f); }

void drawGlasses3d(View view, bool facingLeft) {
  lg::setColor(0.97f, 0.97f, 0.95f, 1);
  if (view == View::Front) {
    rounded(-13, -19, 26, 10, 3);
    cyanLens();
    rounded(-11.5f, -17.5f, 10, 7, 2);
    redLens();
    rounded(1.5f, -17.5f, 10, 7, 2);
    return;
  }
  lg::setLineWidth(2);
  lg::line(3, -16, -8, -16.5f);
  rounded(2, -18.5f, 10, 9, 2);
  // The side view is mirrored for "left", so the near lens is the other eye's colour.
  if (facingLeft)
    redLens();
  else
    cyanLens();
  rounded(3.5f, -17, 7, 6, 1.5f);
}

// The dome's base at -46 lies 10 units below the top of the mushroom cap at -56, so the hat looks
// pulled on rather than balanced. The view changes just the peak, the badge or the strap at the
// back.
void drawCapHat(View view) {
  lg::setColor(0.86f, 0.22f, 0.2f, 1);
  lg::arc(FILL, lg::ARC_PIE, 0, -46, 18, PI, 2 * PI);
  lg::ellipse(FILL, 0, -46, 18, 3);
  lg::setColor(1, 1, 1, 0.3f);
  lg::ellipse(FILL, -8, -57, 4, 2);
  lg::setColor(0.66f, 0.14f, 0.12f, 1);
  lg::circle(FILL, 0, -64, 2.5f);
  if (view == View::Front) {
    lg::ellipse(FILL, 0, -45, 17, 5);
    white();
    lg::circle(FILL, 0, -53, 3.5f);
  } else if (view == View::Side) {
    lg::ellipse(FILL, 16, -45, 12, 3);
  } else {
    rounded(-6, -50, 12, 4, 2);
  }
}

void drawSunhat(View view) {
  lg::setColor(0.93f, 0.82f, 0.52f, 1);
  // The brim goes first so that the crown and its band cover its middle.
  lg::ellipse(FILL, 0, -46, 44, 9);
  lg::setColor(0.78f, 0.64f, 0.36f, 1);
  lg::setLineWidth(1.5f);
  lg::ellipse(LINE, 0, -46, 44, 9);
  lg::setColor(0.96f, 0.87f, 0.6f, 1);
  lg::arc(FILL, lg::ARC_PIE, 0, -49, 19, PI, 2 * PI);
  lg::ellipse(FILL, 0, -49, 19, 3);
  lg::setColor(0.9f, 0.35f, 0.45f, 1);
  // The band's half-width of 18.5 roughly matches the crown's at that height, so it barely sticks
  // out.
  lg::rectangle(FILL, -18.5f, -55, 37, 5);
  if (view == View::Back) return;
  lg::setColor(1, 0.95f, 0.6f, 1);
  lg::circle(FILL, view == View::Side ? 13 : 10, -52.5f, 3.2f);
}

}  // namespace

void drawGloomcap(double x, double y, double animPhase, bool moving, std::string_view facing,
                  std::optional<CapColours> capColours, std::string_view hat, std::string_view eyes,
                  std::optional<BodyColours> bodyColours, bool shopkeeperLook) {
  bool facingLeft = facing == "left";
  // Any facing other than left, right or up, an empty one included, gives the front view.
  View view = facingLeft || facing == "right" ? View::Side : facing == "up" ? View::Back : View::Front;
  double f = 0;
  // Standing still, the figure breathes: its height swings between 0.97 and 1.03 with playClock.
  double m = 1 + 0.03 * std::sin(2.5 * playClock);
  double hop = 0;
  double tilt = 0;
  if (moving) {
    // The absolute value gives two hops for each full turn of animPhase, while the signed sine
    // below leans the figure one way and then the other. At phase 0 it is on the ground, squashed
    // to 0.85; at a quarter turn it is 10 units up, stretched to 1.15.
    f = std::fabs(std::sin(animPhase));
    m = 0.85 + 0.3 * f;
    hop = 10 * f;
    tilt = 0.1 * std::sin(animPhase);
  }
  const BodyColours& body = bodyColours ? *bodyColours : HERO_BODY_COLOURS;

  lg::setColor(0, 0, 0, 0.25f);
  // Drawn before the transform, so the shadow stays flat on the ground while the figure hops. It
  // shrinks from 18 by 5 to 13 by 3.5 at the top of the hop.
  lg::ellipse(FILL, x, y + 22, 18 - 5 * f, 5 - 1.5 * f);
  lg::push();
  // Moving the origin to the feet first makes the tilt and the squash pivot there, so the feet
  // don't slide.
  lg::translate(x, y + 22 - hop);
  lg::rotate(tilt);
  // Squash and stretch keep the figure's area.
  lg::scale(1 / m, m);
  // Applied innermost, the mirror flips the right-facing picture without reversing the tilt.
  if (facingLeft) lg::scale(-1, 1);

  if (!shopkeeperLook) drawPackBehind(view);
  lg::setColor(body[3], body[4], body[5], 1);
  if (view == View::Side) {
    lg::ellipse(FILL, -3, -1, 6, 4);
    lg::ellipse(FILL, 5, -1, 6, 4);
  } else {
    lg::ellipse(FILL, -6, -1, 6, 4);
    lg::ellipse(FILL, 6, -1, 6, 4);
  }
  lg::setColor(body[0], body[1], body[2], 1);
  if (view == View::Side)
    rounded(-10, -30, 20, 28, 9);
  else
    rounded(-12, -30, 24, 28, 10);
  if (!shopkeeperLook) drawPackOver(view);

  // Without colours of its own the figure wears the first cap in the table.
  drawCap(capColours.value_or(CAP_COLOURS[0]));
  if (view == View::Side)
    drawSideFace();
  else if (view == View::Front && shopkeeperLook)
    drawShopkeeperFace();
  else if (view == View::Front)
    drawFrontFace();

  // Eyewear belongs to the face, which the back view doesn't show. An unknown name draws nothing,
  // as with the hats below.
  if (view != View::Back) {
    if (eyes == "glasses")
      drawGlasses(view);
    else if (eyes == "glasses3d")
      drawGlasses3d(view, facingLeft);
  }
  if (hat == "cap")
    drawCapHat(view);
  else if (hat == "sunhat")
    drawSunhat(view);
  lg::pop();
}
