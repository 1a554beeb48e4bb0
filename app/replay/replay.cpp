/*
 * Plays a parsed script against the game, frame by frame. Each frame pumps events, runs the
 * commands filed under its number through a table of names, advances the game by one fixed step,
 * draws it, and only then writes the pictures asked for. The commands act through the game's input
 * handlers, set shared world state directly or ask for output. A dump is written while the
 * commands run, so it shows the state before that frame's update, whereas a shot of the same frame
 * shows it afterwards.
 */
#include "app/replay/replay.h"

#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/application.h"
#include "app/input.h"
#include "app/replay/dumps.h"
#include "app/update.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"
#include "runtime/window/events.h"
#include "runtime/window/keys.h"
#include "runtime/window/system.h"
#include "runtime/window/window.h"
#include "view/sound/bank.h"
#include "world/backpack.h"
#include "world/state.h"

namespace {

using Words = std::vector<std::string>;

struct CommandContext {
  const ReplayScript& script;
  const Words& words;
  std::vector<std::string>& shots;
};

double decimal(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

// An output that cannot be written is lost silently; the replay goes on.
void writeOutput(const ReplayScript& script, const std::string& name, const std::string& text, bool binary) {
  // Opening truncates, so of two outputs with one name the later stays. Binary mode keeps newline
  // bytes in picture data from being translated on Windows.
  std::ofstream file(script.outDir + "/" + name, binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
  file << text;
}

void moveHeroTo(double x, double y) {
  if (!player) return;
  player->x = x;
  player->y = y;
}

std::shared_ptr<Item> firstWorldItem(bool Item::*flag) {
  for (const auto& item : worldItems) {
    if ((*item).*flag) return item;
  }
  return nullptr;
}

// The keys a script holds stand for the modifiers a key's event carries.
bool scriptHoldsAlt() { return isKeyDown({"lalt", "ralt"}); }

// Unlike "key", this goes in as a window event and so passes through the event dispatch. The
// running flag is local: whatever the dispatch sets it to, the replay does not end.
void sdlKey(const CommandContext& c) {
  WindowEvent event;
  event.type = EventType::KeyDown;
  event.scancode = scancodeFromName(c.words[1]);
  event.alt = scriptHoldsAlt();
  bool running = true;
  dispatchEvent(event, running);
}

void pokeBag(const CommandContext& c) {
  auto item = std::make_shared<Item>();
  item->kind = c.words[1];
  item->q = decimal(c.words[2]);
  takeIntoBackpack(item);
}

void pokeItem(const CommandContext& c) {
  int32_t n = scriptInteger(c.words[1]);
  // Counted from 1, in the order of the item lines of a world dump: 3 picks worldItems[2]. Zero, a
  // negative number or one past the end moves nobody.
  if (n < 1 || size_t(n) > worldItems.size()) return;
  moveHeroTo(worldItems[size_t(n - 1)]->x, worldItems[size_t(n - 1)]->y);
}

void pokeBlue(const CommandContext& c) {
  auto blue = firstWorldItem(&Item::blue);
  if (!blue) return;
  // The offset is optional: with a blue item at (100, 200) and no word given, the hero lands at
  // (130, 220).
  double dx = c.words.size() >= 2 ? decimal(c.words[1]) : 30;
  moveHeroTo(blue->x + dx, blue->y + 20);
}

void pokeHidden(const CommandContext&) {
  if (auto hidden = firstWorldItem(&Item::hidden)) moveHeroTo(hidden->x, hidden->y);
}

void pokeWeather(const CommandContext& c) {
  currentWeather.kind = c.words[1];
  currentWeather.amount = decimal(c.words[2]);
  currentWeather.timer = 0;
  currentWeather.duration = 1000000000;
  currentWeather.pending.clear();
}

struct ReplayCommand {
  const char* name;
  size_t arguments;  // the fewest words after the name; a shorter line is skipped
  void (*run)(const CommandContext&);
};

// A command that reads words[n] unconditionally must ask for at least n arguments, as
// runReplayCommand checks nothing else; poke_blue asks for none and tests for its optional word
// itself.
const ReplayCommand REPLAY_COMMANDS[] = {
    {"key", 1, [](const CommandContext& c) { handleKeyPressed(c.words[1], scriptHoldsAlt()); }},
    {"hold", 1, [](const CommandContext& c) { heldReplayKeys.insert(c.words[1]); }},
    {"release", 1, [](const CommandContext& c) { heldReplayKeys.erase(c.words[1]); }},
    {"text", 1, [](const CommandContext& c) { handleTextInput(c.words[1]); }},
    {"move", 2, [](const CommandContext& c) { handleMouseMoved(decimal(c.words[1]), decimal(c.words[2])); }},
    {"press", 3,
     [](const CommandContext& c) {
       handleMousePressed(decimal(c.words[1]), decimal(c.words[2]), scriptInteger(c.words[3]));
     }},
    {"unpress", 0, [](const CommandContext&) { handleMouseReleased(); }},
    {"sdlkey", 1, sdlKey},
    {"dump", 1, [](const CommandContext& c) { writeOutput(c.script, c.words[1] + ".txt", worldDumpText(), false); }},
    {"netdump", 1, [](const CommandContext& c) { writeOutput(c.script, c.words[1] + ".txt", coopDumpText(), false); }},
    {"shot", 1, [](const CommandContext& c) { c.shots.push_back(c.words[1]); }},
    {"poke_tod", 2,
     [](const CommandContext& c) {
       timeOfDay.phase = c.words[1];
       timeOfDay.t = decimal(c.words[2]);
     }},
    {"poke_bag", 2, pokeBag},
    {"poke_item", 1, pokeItem},
    {"poke_blue", 0, pokeBlue},
    {"poke_player", 2, [](const CommandContext& c) { moveHeroTo(decimal(c.words[1]), decimal(c.words[2])); }},
    {"poke_hidden", 0, pokeHidden},
    {"poke_weather", 2, pokeWeather},
};

}  // namespace

void runReplayCommand(const ReplayScript& script, const Words& words, std::vector<std::string>& shots) {
  if (words.empty()) return;
  for (const ReplayCommand& command : REPLAY_COMMANDS) {
    if (words[0] != command.name) continue;
    // The empty check above keeps size() - 1 from wrapping. "press 10 20" has two arguments where
    // three are needed, so nothing runs; surplus words are ignored.
    if (words.size() - 1 >= command.arguments) command.run({script, words, shots});
    return;
  }
}

void runReplay(const ReplayScript& script) {
  writeOutput(script, "audio.txt", describeSoundBank(), false);
  // Counted wide, so that a script of the largest int32 frame count ends.
  for (int64_t frame = 1; frame <= script.frames; frame++) {
    pumpEvents();
    std::vector<std::string> shots;
    // Frames count from 1, so commands filed under 0, a negative number or one past the script's
    // frame count do not run.
    if (auto it = script.commands.find(int32_t(frame)); it != script.commands.end()) {
      for (const Words& words : it->second) runReplayCommand(script, words, shots);
    }
    updateFrame(0.016666666666666666);
    lg::resetTransform();
    renderFrame();
    lg::endFrame();
    for (const std::string& name : shots) {
      writeOutput(script, name + ".ppm", ppmFromScreenshot(lg::captureScreen()), true);
    }
    swapWindow();
    if (script.realtime) delayMs(16);
  }
}
