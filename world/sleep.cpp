#include "world/sleep.h"

#include "coop/protocol.h"
#include "runtime/value/value.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/clock.h"
#include "world/places.h"
#include "world/saving.h"
#include "world/state.h"

double sleepTimer = 0;
bool sleepDayAdvanced = false;

// Nothing is saved yet: the night only ends once the sleep screen wakes the hero.
void goToSleep() {
  gameState = "sleep";
  sleepTimer = 0;
  sleepDayAdvanced = false;
  playSound("sleep", 0.8, 1);
}

// The rest of the night is skipped, so everything that runs on the world clock (berry
// regrowth, the blue tea) jumps ahead with it. Sleeping through is no night owl's night.
void wakeUpNextDay() {
  startNextDay();
  stats.nights += 1;
  if (player) {
    player->x = WAKE_SPOT.x;
    player->y = WAKE_SPOT.y;
    player->facing = "down";
  }
  showBanner("GOOD MORNING!", "Day " + numberToText(timeOfDay.day) + " begins. You feel well rested.");
  // The host ends the shared night for everybody.
  if (coopRole == "guest") {
    sendToHost(newCoopMessage("wake"), false);
  }
  saveGame();
  checkAchievements();
}
