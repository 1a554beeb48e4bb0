/*
 * Puts shared game state back by plain assignment, from the co-op session through notices, world
 * and progress to the menus and clock. No line reads what another has set, so their order is free.
 * Afterwards there is no player and the world lists are empty, so a caller that needs them must
 * fill them.
 */
#include "benchmarks/clean_game.h"

#include "coop/chat.h"
#include "coop/found_games.h"
#include "coop/session.h"
#include "runtime/window/keys.h"
#include "view/messages.h"
#include "world/achievements.h"
#include "world/book.h"
#include "world/shopkeeper.h"
#include "world/sleep.h"
#include "world/state.h"
#include "world/story.h"
#include "world/weather.h"

void cleanGame() {
  replayMode = false;
  heldReplayKeys.clear();
  coopRole.clear();
  coopHostName.clear();
  coopStatus.clear();
  remotePlayers.clear();
  foundGames.clear();
  foundGameList.clear();
  typingAddress = false;
  chatLog.clear();
  chatTyping = false;
  chatInput.clear();
  banner.reset();
  areaBanner.reset();
  message.clear();
  messageTimer = 0;
  achievementToasts.clear();
  shopkeeperSpeech.clear();
  shopkeeperSpeechTimer = 0;
  storyOverlay.reset();
  sleepTimer = 0;
  fireflySwarm.clear();
  motes.clear();
  weatherDrops.clear();
  fogBanks.clear();
  worldItems.clear();
  backpack.clear();
  bushes.clear();
  trees.clear();
  player.reset();
  timeOfDay = TimeOfDay{};
  currentWeather = WeatherState{};
  currentArea = 0;
  lanternOn = false;
  blueTeaEnd = 0;
  stats = ProgressStats{};
  coffeeBits = 0;
  recipeBook.clear();
  storyFlags.clear();
  brewCount = 0;
  unlockedAchievements.clear();
  // The defaults return in memory only: nothing is saved here, and profileDirty stays as it was.
  settings = Settings{};
  gameState = "menu";
  pauseReturnState = "play";
  menuIndex = 1;
  backpackCursor = 1;
  playClock = 0;
}
