/*
 * Puts the game's global state into one screen at a time and runs single frames on it. A run goes
 * through openSteadyGame, the enter function of one STEADY_STATES entry, any number of steadyFrame
 * calls and closeSteadyGame, in that order. The enter functions hand nothing back: they write
 * globals such as gameState, player and timeOfDay, which stay set for the frames that follow. They
 * build on the game openSteadyGame has set up, so none may run before it.
 */
#include "benchmarks/steady_states.h"

#include <memory>
#include <string>

#include "app/application.h"
#include "app/update.h"
#include "benchmarks/clean_game.h"
#include "coop/session.h"
#include "coop/found_games.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "view/decorations.h"
#include "view/letterbox.h"
#include "view/messages.h"
#include "view/minimap.h"
#include "view/sound/bank.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/book.h"
#include "world/generation.h"
#include "world/places.h"
#include "world/random.h"
#include "world/shopkeeper.h"
#include "world/sleep.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// Three picks and two more items, so the HUD, the backpack and the brew show labels.
void fillBackpack() {
  const char* kinds[] = {"coffee", "matcha", "tea", "berry", "coffee"};
  for (int i = 0; i < 5; i++) {
    // The first three items get picks 1, 2 and 3, the last two get 0; the qualities run 40, 51,
    // 62, 73, 84.
    int sel = i < 3 ? i + 1 : 0;
    backpack.push_back(std::make_shared<Item>(Item{kinds[i], 0, 0, 40.0 + 11 * i, false, sel, 0, false, false}));
  }
}

void play(const char* phase) {
  gameState = "play";
  timeOfDay.phase = phase;
  timeOfDay.t = 100;
}

void walkByDay() {
  play("day");
  replayMode = true;
  // The key is put in the set once, on entry, not before each frame.
  heldReplayKeys.insert("d");
}

void nightInRain() {
  play("night");
  lanternOn = true;
  currentWeather.kind = "rain";
  currentWeather.amount = 0.8;
}

// Three achievement cards over the forest, fully faded in by the end of the warm-up.
void toastsByDay() {
  play("day");
  for (size_t i = 0; i < 3; i++)
    achievementToasts.push_back({std::string(ACH[i].name), std::string(ACH[i].description)});
}

// By the stall after selling, just come into the area, with friends around: a banner, the
// area caption, the message line, their name tags and his parting words in the bubble.
void underNotices() {
  play("day");
  // The hero is moved first, because the friends below are placed from his position: ids 1, 2 and
  // 3 stand at -80, 0 and +80 from his x.
  player->x = SHOPKEEPER_TALK_POINT.x;
  player->y = SHOPKEEPER_TALK_POINT.y + 100;
  shopkeeperSpeech = "Hmph. I'll take 'em. Don't expect a thank you.";
  shopkeeperSpeechTimer = 4;
  showBanner("NEW AREA!", "Berries grow here. Uncle Vezuv trades them for coffee bits.");
  areaBanner = AreaBanner{"Whispering Vozozu", 4};
  showMessage("Sold 3 berries for 6 coffee bits.");
  for (int id = 1; id <= 3; id++) {
    RemotePlayer& other = remotePlayers[id];
    other.name = "Friend number " + std::to_string(id);
    other.hasName = true;
    // Shown and target positions start equal, so no friend has a gap to close.
    other.shownX = other.targetX = player->x - 160 + 80 * id;
    other.shownY = other.targetY = player->y + 40;
    other.facing = "down";
  }
}

void brewed() {
  recordBrew("coffee", 72);
  lastBrewName = "coffee";
  lastBrewQuality = 72;
}

}  // namespace

// Each entry is a constant expression, captureless lambdas included, so the table is ready before
// any run-time initialiser; the heap benchmark walks it from one to register its runs. The size
// must match the entries: a spare slot would hold a null enter.
const std::array<SteadyState, 18> STEADY_STATES{{
    {"title", [] { gameState = "menu"; }},
    {"howto", [] { gameState = "howto"; }},
    {"settings",
     [] {
       settingsReturnState = "menu";
       gameState = "settings";
     }},
    {"achievements",
     [] {
       achievementsReturnState = "menu";
       gameState = "ach";
     }},
    {"shop", [] { gameState = "shop"; }},
    {"coop", [] { gameState = "coop"; }},
    {"coopfind",
     [] {
       // Names long enough that their rows' labels do not fit a short string.
       foundGames = {{"192.168.1.20:22122", {"192.168.1.20:22122", "Bartholomew Moss", 0}},
                     {"192.168.1.100:22122", {"192.168.1.100:22122", "Hazel", 0}}};
       gameState = "coopfind";
     }},
    {"story", [] { showStory(STORY_PAGES.intro, "play"); }},
    {"play_day_walking", walkByDay},
    {"play_night_rain", nightInRain},
    {"play_achievement_toasts", toastsByDay},
    {"play_under_notices", underNotices},
    {"paused",
     [] {
       // This sets gameState to "play", so "paused" has to be written after it.
       nightInRain();
       pauseReturnState = "play";
       gameState = "paused";
     }},
    {"backpack",
     [] {
       gameState = "pack";
       backpackCursor = 2;
     }},
    {"book",
     [] {
       brewed();
       gameState = "book";
     }},
    {"result",
     [] {
       brewed();
       gameState = "result";
     }},
    {"shopkeeper", openShopkeeper},
    {"sleep",
     [] {
       // Called first, since play writes gameState and timeOfDay and would overwrite what
       // goToSleep sets there.
       play("night");
       goToSleep();
     }},
}};

bool openSteadyGame() {
  // On failure nothing else has been made, and the caller returns without closeSteadyGame.
  if (!openWindow("steady", 1024, 768, false, true)) return false;
  cleanGame();
  makeUiFonts(1);
  makeGlowImage();
  // Seeded before the decorations and the world, so both draw the same numbers on every run.
  seedRandom(5);
  makeMenuDecorations();
  makeMinimapImage();
  initAudio();
  applyMasterVolume();
  generateWorld();
  fillBackpack();
  hasSave = true;
  menuIndex = 1;
  return true;
}

void closeSteadyGame() { closeGame(); }

void steadyFrame() {
  // A fixed step, not measured time, so a slow machine plays through the same moments.
  updateFrame(STEADY_FRAME_SECONDS);
  lg::resetTransform();
  renderFrame();
  lg::endFrame();
}
