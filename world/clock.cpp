#include "world/clock.h"

#include "world/record_tables.h"
#include "world/state.h"

void startNextDay() {
  timeOfDay.phase = "day";
  timeOfDay.t = 0;
  timeOfDay.day = dayFromOne(timeOfDay.day + 1);
}

double worldClock() { return (timeOfDay.day - 1) * 1200 + (isNight() ? 600 : 0) + timeOfDay.t; }

bool isNight() { return timeOfDay.phase == "night"; }

bool isBlueTeaActive() {
  double left = blueTeaEnd - worldClock();
  // More than a full effect ahead means the clock went backwards (another save, a co-op
  // world), so the stale end time no longer counts.
  return blueTeaEnd > 0 && left > 0 && left <= 1200;
}
