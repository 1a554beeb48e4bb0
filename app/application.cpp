/*
 * Carries the game from its arguments to its exit code. The window is opened, the game set up, and
 * control goes to the real-time loop or to a replay script; both routes end in the same shutdown.
 * In the loop, window events reach the input handlers first, then the game advances by the
 * measured time and one frame is drawn from the resulting state.
 */
#include "app/application.h"

#include <cstdio>
#include <ctime>

#include "app/input.h"
#include "app/menus.h"
#include "app/name_edit.h"
#include "app/replay/replay.h"
#include "app/save/damaged_files.h"
#include "app/save/folder_owner.h"
#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "app/update.h"
#include "coop/chat.h"
#include "coop/text_rules.h"
#include "coop/session.h"
#include "runtime/audio/sound.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/window/keys.h"
#include "runtime/window/system.h"
#include "runtime/window/window.h"
#include "view/decorations.h"
#include "view/letterbox.h"
#include "view/minimap.h"
#include "view/screens.h"
#include "view/sound/bank.h"
#include "view/sound/playback.h"
#include "world/random.h"
#include "world/state.h"

// Set by activateMenuAction for a word it has no handler for, which is how the "quit" rows work.
bool quitRequested = false;

namespace {

// The menu on screen, rebuilt in place every frame.
std::vector<MenuEntry> menuOnScreen;

void runMainLoop() {
  bool running = true;
  uint64_t previous = performanceCounter();
  double frequency = double(performanceFrequency());
  while (true) {
    WindowEvent event;
    while (pollEvent(event)) dispatchEvent(event, running);
    // Tested between the events and the update, so a quit from a key, a click or the window ends
    // the loop without another frame.
    if (quitRequested || !running) break;
    uint64_t now = performanceCounter();
    // Ticks over ticks per second give seconds: 160,000 ticks at 10,000,000 a second make a step
    // of 0.016.
    updateFrame(double(now - previous) / frequency);
    setTextInput(typingAddress || editingName || chatTyping);
    lg::resetTransform();
    renderFrame();
    lg::endFrame();
    swapWindow();
    delayMs(1);
    // Keeps the time read before the update, so the work and the delay of this pass count towards
    // the next step.
    previous = now;
  }
}

void shutDown() {
  saveOnExit();
  closeGame();
  quitPlatform();
}

}  // namespace

void closeGame() {
  audio::close();
  // Unset first, so the graphics layer isn't left with a font that the next line releases.
  lg::setFont(nullptr);
  releaseUiFonts();
  glowImage.reset();
  sceneCanvas.reset();
  minimapImage.reset();
  closeWindow();
}

std::optional<std::string> replayPathFromArguments(int argc, char** argv) {
  std::optional<std::string> path;
  // Stopping one short leaves a word after each match: in "--replay a --replay b --replay" the
  // last word is never tested, and b wins over a.
  for (int i = 1; i + 1 < argc; i++) {
    if (std::string(argv[i]) == "--replay") path = argv[i + 1];
  }
  return path;
}

int runApplication(int argc, char** argv) {
  std::optional<std::string> scriptPath = replayPathFromArguments(argc, argv);
  seedRandom(ticksNS() ^ uint64_t(std::time(nullptr)));
  setAppMetadata("Larkspire", "1.0.0", "com.mossgate.bluegloomcap");
  ReplayScript script;

  bool opened;
  if (scriptPath) {
    if (!readReplayScript(script, *scriptPath)) {
      std::fprintf(stderr, "couldn't read the replay %s\n", scriptPath->c_str());
      return 1;
    }
    opened = openWindow("Larkspire", unsigned(script.width), unsigned(script.height), false, true);
  } else {
    opened = openWindow("Larkspire", 1024, 768, true, false);
  }
  if (!opened) {
    std::fprintf(stderr, "couldn't open the game window: %s\n", platformError().c_str());
    return 1;
  }

  if (scriptPath) {
    replayMode = true;
    // Replaces the clock seed before initGame, so set-up and replay both draw from the script's
    // seed.
    seedRandom(script.seed);
    initGame();
    runReplay(script);
  } else {
    initGame();
    runMainLoop();
  }
  shutDown();
  return 0;
}

// Needs an open window, as it makes images. The save folder is found before anything is read from
// it, and the profile is loaded before the player name is worked out.
void initGame() {
  makeUiFonts(1.0);
  makeGlowImage();
  makeMenuDecorations();
  findPortableSaveFolder();
  keepDamagedFiles();
  claimSaveFolders();
  loadProfile();
  playerName = localPlayerName();
  initAudio();
  applyMasterVolume();
  makeMinimapImage();
  ensureSaveFile();
  hasSave = readSaveTable().kind == VALUE_TABLE;
  gameState = "menu";
}

void dispatchEvent(const WindowEvent& event, bool& running) {
  switch (event.type) {
    case EventType::Quit:
      running = false;
      break;
    case EventType::PixelSizeChanged:
      lg::resize(event.width, event.height);
      break;
    case EventType::KeyDown:
      if (event.repeat && !isKeyRepeatOn()) break;
      // Named by the unmodified key, so shift never turns "a" into "A".
      handleKeyPressed(keyName(keyFromScancode(event.scancode)), event.alt);
      break;
    case EventType::TextInput:
      handleTextInput(event.text);
      break;
    case EventType::MouseMotion:
      handleMouseMoved(event.x, event.y);
      break;
    case EventType::MouseButtonDown:
      // The game numbers buttons 1 left, 2 right, 3 middle.
      handleMousePressed(event.x, event.y, event.button == 3 ? 2 : event.button == 2 ? 3 : event.button);
      break;
    case EventType::MouseButtonUp:
      handleMouseReleased();
      break;
    case EventType::Other:
      break;
  }
}

void renderFrame() {
  double scale = computeLetterbox();
  ensureSceneCanvas(scale);
  lg::clear(0.1f, 0.22f, 0.14f, 1.0f);
  lg::push();
  lg::scale(float(scale), float(scale));
  fillMenuForState(menuOnScreen);
  drawCurrentScreen(menuOnScreen);
  lg::pop();
}

void saveOnExit() {
  // A name still being typed is committed as if by return, so closing the game doesn't lose it.
  if (editingName) nameEditKey("return");
  if (profileDirty) saveProfile();
  saveGame();
  leaveCoop();
}
