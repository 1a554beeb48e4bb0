/*
 * Draws the night as a light map laid over the scene, then adds glows of its own.
 * gatherFireflyLights must run first in a frame, because drawDarkness and drawFireflies both read
 * the fireflyLights list it fills. drawDarkness fills the scene canvas with a dark colour, adds
 * the lights and blends the result over the picture. The d passed through these functions is the
 * strength of the night, and world positions become screen positions by subtracting the camera.
 */
#include "view/night.h"

#include <algorithm>
#include <cmath>

#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "view/letterbox.h"
#include "view/world_view.h"
#include "world/backpack.h"
#include "world/places.h"
#include "world/state.h"
#include "world/weather.h"

using lg::FILL;

namespace {

constexpr int GLOW_CENTRE = 64;  // half the glow image, whose radius it is drawn at
constexpr double FAINTEST_FIREFLY_NIGHT = 0.05;
constexpr double HIDDEN_LIGHT_RANGE = 450;
constexpr int LIGHTS_PER_HIDDEN_ITEM = 4;
constexpr Place CAMPFIRE_LIGHT{CAMPFIRE.x, CAMPFIRE.y - 10};
constexpr Place TENT_LANTERN{4676, 3667};
constexpr Place STALL_LIGHT{STALL.x, STALL.y - 40};
constexpr double LANTERN_RADIUS = 250;
constexpr double HERO_GLOW_RADIUS = 90;

// The glow sprite of radius r centred at a screen point, in the current colour.
void glow(double x, double y, double r) {
  // The sprite's radius is 64, so a light of radius 320 is drawn at scale 5, with the sprite's
  // middle as its origin.
  float s = float(r / GLOW_CENTRE);
  lg::drawImage(*glowImage, x, y, 0, s, s, GLOW_CENTRE, GLOW_CENTRE);
}

void worldGlow(double x, double y, double r) { glow(x - cameraX, y - cameraY, r); }

double flicker(double t) { return 1 + 0.06 * std::sin(13 * t) + 0.04 * std::sin(7.3 * t); }

void drawLights(double d) {
  double t = playClock;
  double f = flicker(t);
  lg::setColor(1, 0.62f, 0.25f, d);
  worldGlow(CAMPFIRE_LIGHT.x, CAMPFIRE_LIGHT.y, 320 * f);
  lg::setColor(1, 0.85f, 0.5f, 0.8 * d);
  worldGlow(TENT_LANTERN.x, TENT_LANTERN.y, 120);
  lg::setColor(0.9f, 0.8f, 0.5f, 0.55 * d);
  worldGlow(HOME.x, HOME.y, 120);
  lg::setColor(1, 0.8f, 0.5f, 0.6 * d);
  worldGlow(STALL_LIGHT.x, STALL_LIGHT.y, 160);
  if (lanternOn) {
    lg::setColor(1, 0.82f, 0.45f, 0.95 * d);
    worldGlow(player->x, player->y - 8, LANTERN_RADIUS * f);
  }
  // These patches light the ground steadily; the twinkle is added only in drawFireflies.
  for (const FireflyLight& light : fireflyLights) {
    lg::setColor(0.75f, 1, 0.35f, 0.5 * light.alpha * d);
    worldGlow(light.x, light.y, 26);
  }
  for (const auto& item : worldItems) {
    // The margin exceeds the largest radius, 122, so a light whose flower is just off screen still
    // reaches into view.
    if (!item->blue || !isOnScreen(item->x, item->y, 200)) continue;
    lg::setColor(0.3f, 0.6f, 1, 0.9 * d);
    worldGlow(item->x, item->y - 6, 110 + 12 * std::sin(2.5 * t));
  }
  lg::setColor(0.55f, 0.65f, 1, 0.4 * d);
  worldGlow(player->x, player->y, HERO_GLOW_RADIUS);
  for (const auto& [id, other] : remotePlayers) {
    if (other.lanternOn) {
      lg::setColor(1, 0.82f, 0.45f, 0.95 * d);
      worldGlow(other.shownX, other.shownY - 8, LANTERN_RADIUS * f);
    }
    lg::setColor(0.55f, 0.65f, 1, 0.4 * d);
    worldGlow(other.shownX, other.shownY, HERO_GLOW_RADIUS);
  }
}

}  // namespace

void gatherFireflyLights(double d) {
  // Cleared before the early return, so that by day, or with fireflies switched off, no lights
  // from an earlier frame remain.
  fireflyLights.clear();
  if (!settings.fireflies || d < FAINTEST_FIREFLY_NIGHT) return;
  // Rain drowns the fireflies' light.
  double v = currentWeather.kind == "rain" ? d * (1 - 0.85 * currentWeather.amount) : d;
  for (const Firefly& fly : fireflySwarm) {
    if (isOnScreen(fly.x, fly.y, 40)) fireflyLights.push_back({fly.x, fly.y, v, fly.glowPhase});
  }
  double t = playClock;
  for (const auto& item : worldItems) {
    if (!item->hidden) continue;
    double dist = distanceBetween(player->x, player->y, item->x, item->y);
    if (dist >= HIDDEN_LIGHT_RANGE) continue;
    // A small swarm circles every hidden ingredient, brighter as the hero comes near.
    for (int k = 1; k <= LIGHTS_PER_HIDDEN_ITEM; k++) {
      // Each light has its own speed, from 0.85 to 1.3 radians a second, and its own starting
      // angle, so the four don't move as one. The widths of their paths grow with k from 45 to 72
      // units.
      double a = (0.7 + 0.15 * k) * t + 1.9 * k;
      // Vertical motion runs 1.3 times as fast as horizontal, so the path wanders instead of
      // repeating one ellipse. Brightness is 0 at 450 units from the hero, half at 375 and full
      // from 300 inwards.
      fireflyLights.push_back({item->x + (36 + 9 * k) * std::cos(a), item->y - 34 + (18 + 4 * k) * std::sin(1.3 * a),
                               std::min((HIDDEN_LIGHT_RANGE - dist) / 150, 1.0) * v, 2.0 * k});
    }
  }
}

void drawDarkness(double d) {
  if (!sceneCanvas || !glowImage) return;
  double k = settings.dark;
  lg::push();
  // The canvas has one pixel per virtual unit, so the lights are drawn without the window's scale.
  // The pop below brings the transform back before the canvas is drawn over the scene.
  lg::resetTransform();
  lg::setCanvas(sceneCanvas);
  // The clear is the darkness itself: what the lights leave of it dims the scene.
  lg::clear(1 - 0.965 * d * k, 1 - 0.955 * d * k, 1 - 0.89 * d * k, 1);
  lg::setBlendMode(1);
  drawLights(d);
  lg::setBlendMode(0);
  lg::setCanvas(nullptr);
  lg::pop();
  lg::setBlendMode(2);
  lg::setColor(1, 1, 1, 1);
  lg::drawImageAt(*sceneCanvas, 0, 0);
  lg::setBlendMode(0);
}

void drawBlueFlowerGlow(double d) {
  if (d < FAINTEST_FIREFLY_NIGHT || !glowImage) return;
  double t = playClock;
  // A slow pulse between 0.5 and 1.
  double p = 0.75 + 0.25 * std::sin(2.5 * t);
  // Additive light adds up the same in any order, so the glow sprites go first and the
  // sparks after them: two runs of one texture each instead of a switch per flower.
  lg::setBlendMode(1);
  for (const auto& item : worldItems) {
    if (!item->blue || !isOnScreen(item->x, item->y, 80)) continue;
    double x = item->x - cameraX;
    double y = item->y - 6 - cameraY;
    lg::setColor(0.3f, 0.6f, 1, 0.55 * d * p);
    glow(x, y, 45);
    lg::setColor(0.6f, 0.85f, 1, 0.8 * d * p);
    glow(x, y, 15);
  }
  for (const auto& item : worldItems) {
    if (!item->blue || !isOnScreen(item->x, item->y, 80)) continue;
    double x = item->x - cameraX;
    double y = item->y - 6 - cameraY;
    for (int k = 1; k <= 5; k++) {
      double u = 0.5 * t + 0.2 * k;
      // The fractional part makes each spark restart every 2 seconds, and the 0.2 steps space the
      // five evenly along the climb. At r = 0.5 a spark is 23 units up and at half strength.
      double r = u - std::floor(u);
      lg::setColor(0.7f, 0.9f, 1, (1 - r) * d);
      lg::circle(FILL, x + 14 * std::sin(1.7 * t + 2.3 * k), y - 46 * r, 1.5f);
    }
  }
  lg::setBlendMode(0);
}

void drawFireflies() {
  if (fireflyLights.empty() || !glowImage) return;
  double t = playClock;
  // Twinkles between 0.2 and 1 times the light's alpha, so a firefly dims but doesn't go out;
  // phase keeps neighbours out of step.
  auto brightness = [t](const FireflyLight& light) { return (0.6 + 0.4 * std::sin(3 * t + light.phase)) * light.alpha; };
  // Glows first, then the dots, as for the blue flowers.
  lg::setBlendMode(1);
  for (const FireflyLight& light : fireflyLights) {
    lg::setColor(0.75f, 1, 0.35f, 0.55 * brightness(light));
    glow(light.x - cameraX, light.y - cameraY, 15);
  }
  for (const FireflyLight& light : fireflyLights) {
    lg::setColor(1, 1, 0.7f, brightness(light));
    lg::circle(FILL, light.x - cameraX, light.y - cameraY, 1.8f);
  }
  lg::setBlendMode(0);
}
