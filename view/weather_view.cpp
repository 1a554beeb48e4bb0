/*
 * Draws the drifting motes and the current weather as plain shapes from shared world state, which
 * it only reads. Weather motion is not stored: each drop or fog bank is placed at its stored
 * position plus a speed times playClock, then wrapped, so a frame needs nothing from the one
 * before. The weather's amount scales opacity alone, not speed or count. Motes are drawn where
 * they stand, and the clock only pulses the spores.
 */
#include "view/weather_view.h"

#include <algorithm>
#include <cmath>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "view/letterbox.h"
#include "world/areas.h"
#include "world/state.h"
#include "world/weather.h"

using lg::FILL;

namespace {

constexpr int PETALS = 2;
constexpr int SPORES = 4;
constexpr int SNOW = 5;
constexpr int WOODLAND = 1;
constexpr int GROVE = 3;
constexpr size_t SNOWFLAKES = 110;
constexpr size_t GUSTS = 30;
constexpr double FAINTEST_WEATHER = 0.02;

// Floored modulo, so positions that run past either edge come back in on the other.
double wrap(double v, double m) { return v - m * std::floor(v / m); }

// The push and pop keep the turn about the mote's own centre from reaching later shapes.
void petal(const Mote& mote) {
  lg::push();
  lg::translate(mote.x, mote.y);
  lg::rotate(mote.rot);
  lg::ellipse(FILL, 0, 0, mote.size, 0.55 * mote.size);
  lg::pop();
}

void drawRain(double a, double t) {
  lg::setColor(0.08f, 0.12f, 0.25f, 0.2 * a);
  lg::rectangle(FILL, 0, 0, virtualWidth, virtualHeight);
  // Rain falls as snow here; the dark tint above lies under both.
  if (currentArea == FROSTY_PEAKS) {
    lg::setColor(1, 1, 1, 0.9 * a);
    for (size_t i = 0; i < std::min(SNOWFLAKES, weatherDrops.size()); i++) {
      const WeatherDrop& drop = weatherDrops[i];
      // The stored drop.y offsets the sway, so flakes at different heights swing out of step.
      double x = wrap(drop.x + 14 * std::sin(drop.y + t) + 20 * drop.depth * t, virtualWidth);
      double y = wrap(drop.y + 80 * drop.depth * t, virtualHeight);
      lg::circle(FILL, x, y, drop.depth + 1.5);
    }
    return;
  }
  lg::setLineWidth(1.5f);
  lg::setColor(0.72f, 0.82f, 1, 0.55 * a);
  for (const WeatherDrop& drop : weatherDrops) {
    double x = wrap(drop.x - 170 * drop.depth * t, virtualWidth);
    // Runs from -20 to 20 below the screen; with the streak reaching 18 up, the jump back happens
    // out of sight.
    double y = wrap(drop.y + 900 * drop.depth * t, virtualHeight + 40) - 20;
    lg::line(x, y, x + 3.4, y - 18);
  }
}

void drawGusts(double a, double t) {
  lg::setLineWidth(1.5f);
  lg::setColor(1, 1, 1, 0.22 * a);
  for (size_t i = 0; i < std::min(GUSTS, weatherDrops.size()); i++) {
    const WeatherDrop& drop = weatherDrops[i];
    // The 120 margin hides the wrap: at depth 1 the tail is 70 long, so at the far right it still
    // starts 50 past the edge.
    double x = wrap(drop.x + 520 * drop.depth * t, virtualWidth + 240) - 120;
    double y = wrap(0.8 * drop.y, virtualHeight);
    lg::line(x, y, x - 40 - 30 * drop.depth, y + 4);
  }
}

void drawFog(double a, double t) {
  lg::setColor(0.78f, 0.82f, 0.85f, 0.34 * a);
  lg::rectangle(FILL, 0, 0, virtualWidth, virtualHeight);
  if (!glowImage) return;
  lg::setColor(0.92f, 0.95f, 0.97f, 0.2 * a);
  double half = glowImage->width / 2.0;
  for (const FogBank& bank : fogBanks) {
    double x = wrap(bank.x + bank.speed * t, virtualWidth + 700) - 350;
    double y = wrap(bank.y, virtualHeight);
    // Scaled about the image's centre: size 200 gives 400 wide by 220 tall, whatever the image's
    // resolution.
    lg::drawImage(*glowImage, x, y, 0, 2 * bank.size / glowImage->width, 1.1 * bank.size / glowImage->height, half,
                  glowImage->height / 2.0);
  }
}

}  // namespace

void drawMotes() {
  double t = playClock;
  for (const Mote& mote : motes) {
    switch (mote.kind) {
      // The motes of the home woods and the grove stay invisible.
      case WOODLAND:
      case GROVE:
        break;
      case PETALS:
        if (mote.phase > 3)
          lg::setColor(1, 0.7f, 0.8f, 0.85f);
        else
          lg::setColor(1, 0.85f, 0.3f, 0.85f);
        petal(mote);
        break;
      case SPORES:
        // Opacity swings between 0.05 and 0.45, so a spore never quite vanishes.
        lg::setColor(0.6f, 0.9f, 0.7f, 0.25 + 0.2 * std::sin(2 * t + mote.phase));
        lg::circle(FILL, mote.x, mote.y, mote.size);
        break;
      case SNOW:
        lg::setColor(1, 1, 1, 0.85f);
        lg::circle(FILL, mote.x, mote.y, mote.size);
        break;
      default:
        lg::setColor(1, 1, 1, 0.85f);
        petal(mote);
        break;
    }
  }
}

// Only draws the state the weather holds; the weather setting acts by keeping it clear.
void drawWeather() {
  double a = currentWeather.amount;
  // An empty drop list stops fog too, before its banks are read.
  if (a < FAINTEST_WEATHER || weatherDrops.empty()) return;
  double t = playClock;
  if (currentWeather.kind == "rain")
    drawRain(a, t);
  else if (currentWeather.kind == "wind")
    drawGusts(a, t);
  else if (currentWeather.kind == "fog")
    drawFog(a, t);
}
