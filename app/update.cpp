/*
 * Advances the whole game by one frame of dt seconds. Clocks, network, notices and the delayed
 * profile save run first, whatever the screen. The sleep state then runs its own sequence and
 * nothing more, and the world moves on only in play. Periodic timers add up dt and restart at zero
 * once past their period, while notices count down until they are removed.
 */
#include "app/update.h"

#include "app/movement.h"
#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "coop/network.h"
#include "coop/session.h"
#include "view/letterbox.h"
#include "view/messages.h"
#include "view/sound/ambience.h"
#include "view/toasts.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/blue_flower.h"
#include "world/clock.h"
#include "world/shopkeeper.h"
#include "world/sleep.h"
#include "world/state.h"
#include "world/weather.h"

double profileSaveTimer = 0;
double areaCheckTimer = 0;
double autosaveTimer = 0;

namespace {

constexpr double AREA_CHECK_PERIOD = 0.5;
constexpr double AREA_CAPTION_TIME = 3.5;
constexpr double AUTOSAVE_PERIOD = 8;
constexpr double PROFILE_SAVE_DELAY = 1;
constexpr double SLEEP_NEXT_DAY_AT = 1.6;
constexpr double SLEEP_BACK_TO_PLAY_AT = 3.2;

// The toasts' time is held while a full screen stands where their cards would be.
void countDownToasts(double dt) {
  if (!toastCardsShown()) return;
  // Runs from the back, so erasing a toast does not shift those still to be visited.
  for (size_t i = achievementToasts.size(); i-- > 0;) {
    achievementToasts[i].timeLeft -= dt;
    if (achievementToasts[i].timeLeft <= 0) achievementToasts.erase(achievementToasts.begin() + long(i));
  }
}

// Takes any optional whose value has a timer; an empty optional means nothing is shown.
template <typename Timed>
void countDown(std::optional<Timed>& shown, double dt) {
  if (!shown) return;
  shown->timer -= dt;
  if (shown->timer <= 0) shown.reset();
}

void saveProfileWhenDue(double dt) {
  if (!profileDirty) return;
  // Later changes do not restart the wait, so a long slider drag is still saved along the way.
  profileSaveTimer += dt;
  if (profileSaveTimer > PROFILE_SAVE_DELAY) {
    profileSaveTimer = 0;
    saveProfile();
  }
}

void advanceSleep(double dt) {
  sleepTimer += dt;
  // The flag lets the day advance once, though many frames pass between 1.6 and 3.2 seconds.
  if (!sleepDayAdvanced && sleepTimer > SLEEP_NEXT_DAY_AT) {
    sleepDayAdvanced = true;
    wakeUpNextDay();
  }
  if (sleepTimer > SLEEP_BACK_TO_PLAY_AT) gameState = "play";
}

// A switch resets the phase to 0 and drops any surplus past 600 s.
void advanceDayAndNight(double dt) {
  timeOfDay.t += dt;
  if (timeOfDay.phase == "day") {
    if (timeOfDay.t >= PHASE_LENGTH) {
      timeOfDay.phase = "night";
      timeOfDay.t = 0;
      showBanner("NIGHT FALLS", "It's pitch dark... go to your tent and sleep! (E)");
    } else {
      // Repeated on each daytime frame, so a lantern switched on by day goes out again at the next
      // update.
      lanternOn = false;
    }
  } else if (timeOfDay.t >= PHASE_LENGTH) {
    // Reached only when the night runs its full length in play, as time of day stands still here
    // during the sleep state.
    startNextDay();
    stats.owl = true;
    showBanner("A NEW DAY", "You stayed up all night. Dawn finally breaks!");
    lanternOn = false;
  }
}

void checkArea(double dt) {
  areaCheckTimer += dt;
  if (areaCheckTimer <= AREA_CHECK_PERIOD) return;
  areaCheckTimer = 0;
  // Needs a player, which updateFrame checks before the call.
  int a = areaAt(player->x, player->y);
  if (a != currentArea) {
    currentArea = a;
    const Area& area = AREAS[size_t(a)];
    areaBanner = AreaBanner{std::string(area.name), AREA_CAPTION_TIME};
    // insert reports true only for an area not yet in the set, so the large banner comes once per
    // area while the caption comes at each change.
    bool firstVisit = stats.visited.insert(a).second;
    // Home is announced by the caption alone.
    if (firstVisit && a != HOME_AREA) showBanner(std::string(area.name), std::string(area.blurb));
  }
  // Checked every half second or so, even when the area stays the same.
  checkAchievements();
}

void autosave(double dt) {
  autosaveTimer += dt;
  if (autosaveTimer > AUTOSAVE_PERIOD) {
    autosaveTimer = 0;
    saveGame();
  }
}

}  // namespace

void updateFrame(double dt) {
  playClock += dt;
  updateCoop(dt);
  if (messageTimer > 0) messageTimer -= dt;
  // The speech bubble waits while the shopkeeper's screen is open.
  if (shopkeeperSpeechTimer > 0 && gameState != "vezuv") shopkeeperSpeechTimer -= dt;
  countDownToasts(dt);
  countDown(areaBanner, dt);
  updateAmbientSounds(dt);
  saveProfileWhenDue(dt);
  countDown(banner, dt);
  if (gameState == "sleep") {
    advanceSleep(dt);
    // Leaves even when the sleep has just ended, so the world first moves on the next frame.
    return;
  }
  if (gameState != "play") return;

  advanceDayAndNight(dt);
  updateBlueFlower();
  // A guest's weather comes from the host.
  if (coopRole != "guest") updateWeather(dt);
  updateParticles(dt, virtualWidth, virtualHeight);
  if (player) {
    // The area is checked last, so it is judged by where the hero ends up after moving and being
    // pushed out.
    moveHero(dt);
    pushHeroOut();
    checkArea(dt);
  }
  autosave(dt);
}
