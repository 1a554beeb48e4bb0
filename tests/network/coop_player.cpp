// One copy of the game without a window, playing in real time for the end-to-end tests:
// it runs updateFrame about 60 times a second and, between frames, the commands that
// arrive on standard input, one a line, each answered with one line.
//   host | find | join <address> | leave         -> "ok"
//   any replay command (key, poke_item, dump, netdump...) -> "ok"; files go to the folder
//   until <seconds> <line>   -> "ok" as soon as the status holds the line, else "timeout"
//   wait <seconds>           -> "ok" once they have passed, the frames running on
//   shown <text>             -> how often the message line has shown the text
//   timeouts <limit> <minimum ms> <maximum ms> -> "ok"; ENet's time-outs for the
//                               connections open now, so a test need not wait up to 30 s
// The status is the replay harness's co-op dump, then "id <myPlayerId>", "games <count>"
// and one "game <address> <name>" line for each game found. Later commands wait while an
// "until" or a "wait" runs. Arguments: the folder (the save folder and the dumps' folder)
// and the player's name. The end of the input leaves co-op and ends the program.
#include <enet/enet.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/dumps.h"
#include "app/replay/replay.h"
#include "app/save/save_folder.h"
#include "app/update.h"
#include "coop/chat.h"
#include "coop/found_games.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/value/value.h"
#include "world/random.h"
#include "world/state.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FRAME_TIME = std::chrono::milliseconds(16);

std::string statusText() {
  std::string status =
      coopDumpText() + "id " + numberToText(myPlayerId) + "\ngames " + std::to_string(foundGames.size()) + "\n";
  for (const auto& [address, game] : foundGames) status += "game " + address + " " + game.name + "\n";
  return status;
}

// What waits for later frames: the line to see in the status ("" for a plain wait) and
// until when.
struct Waiting {
  std::string line;
  Clock::time_point deadline;
};

class Player {
 public:
  explicit Player(const std::string& folder) { script.outDir = folder; }

  // Reads what has arrived; false at the end of the input.
  bool readInput() {
    char bytes[4096];
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0) {
      ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
      if (n <= 0) return false;
      pending.append(bytes, size_t(n));
    }
    return true;
  }

  // Runs the commands that can run now.
  void runCommands() {
    for (;;) {
      if (waiting && !finishWait()) return;
      size_t end = pending.find('\n');
      if (end == std::string::npos) return;
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      run(line);
    }
  }

  // Counts each time the message line is shown anew.
  void noteMessages() {
    if (messageTimer > lastMessageTimer) shown[message]++;
    lastMessageTimer = messageTimer;
  }

 private:
  bool finishWait() {
    bool seen = !waiting->line.empty() && ("\n" + statusText()).find("\n" + waiting->line + "\n") != std::string::npos;
    bool late = Clock::now() >= waiting->deadline;
    if (!seen && !late) return false;
    answer(seen || waiting->line.empty() ? "ok" : "timeout");
    waiting.reset();
    return true;
  }

  static void answer(const std::string& text) { std::cout << text << std::endl; }

  static void setTimeouts(const std::string& words) {
    ENetHost* host = serverHost ? serverHost : clientHost;
    std::istringstream numbers(words);
    enet_uint32 limit = 0, minimum = 0, maximum = 0;
    numbers >> limit >> minimum >> maximum;
    for (size_t slot = 0; host && slot < host->peerCount; slot++) {
      enet_peer_timeout(&host->peers[slot], limit, minimum, maximum);
    }
  }

  void run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (command == "host") {
      hostCoopGame();
    } else if (command == "find") {
      findCoopGames();
    } else if (command == "join") {
      joinByAddress(rest);
    } else if (command == "leave") {
      leaveCoop();
    } else if (command == "timeouts") {
      setTimeouts(rest);
    } else if (command == "shown") {
      answer(std::to_string(shown[rest]));
      return;
    } else if (command == "until" || command == "wait") {
      std::istringstream parts(rest);
      double seconds = 0;
      parts >> seconds;
      std::string awaited;
      std::getline(parts >> std::ws, awaited);
      auto time = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
      waiting = Waiting{command == "until" ? awaited : "", Clock::now() + time};
      return;
    } else {
      std::vector<std::string> replayWords;
      std::istringstream all(line);
      for (std::string word; all >> word;) replayWords.push_back(word);
      std::vector<std::string> shots;
      runReplayCommand(script, replayWords, shots);
    }
    answer("ok");
  }

  ReplayScript script;
  std::string pending;
  std::optional<Waiting> waiting;
  std::map<std::string, int> shown;
  double lastMessageTimer = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: coop_player FOLDER NAME\n";
    return 2;
  }
  std::string folder = argv[1];
  setenv("APPIMAGE", (folder + "/Larkspire.AppImage").c_str(), 1);
  findPortableSaveFolder();
  seedRandom(1234);
  settings.name = argv[2];
  playerName = localPlayerName();

  Player player(folder);
  auto last = Clock::now();
  for (bool open = true; open;) {
    open = player.readInput();
    player.runCommands();
    player.noteMessages();
    auto now = Clock::now();
    updateFrame(std::chrono::duration<double>(now - last).count());
    last = now;
    player.noteMessages();
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    poll(&ready, 1, int(FRAME_TIME.count()));
  }
  leaveCoop();
}
