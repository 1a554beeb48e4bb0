/*
 * Turns the world, the co-op state and a captured picture into strings; nothing here writes a file
 * or changes the state it reads. Both text dumps put counts ahead of the entries they count, and
 * the entries follow the order of their containers, so comparing two runs also shows a difference
 * in order.
 */
#include "app/replay/dumps.h"

#include "coop/chat.h"
#include "coop/session.h"
#include "runtime/value/value.h"
#include "world/state.h"

namespace {

// A space goes in only once the line holds something, so an empty first field leaves no leading
// space, while an empty later one still adds its own.
std::string joined(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += ' ';
    line += field;
  }
  return line + "\n";
}

std::string flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string worldDumpText() {
  std::string out = "items " + std::to_string(worldItems.size()) + " bushes " + std::to_string(bushes.size()) +
                    " trees " + std::to_string(trees.size()) + "\n";
  for (const auto& item : worldItems) {
    out += joined({item->kind, numberToText(item->x), numberToText(item->y), numberToText(item->q), flag(item->hidden)});
  }
  for (const Bush& b : bushes) {
    out += joined({"b", numberToText(b.x), numberToText(b.y), numberToText(b.s), std::to_string(b.v),
                   numberToText(b.k), std::to_string(b.bi)});
  }
  for (const Tree& t : trees) {
    out += joined({"t", numberToText(t.x), numberToText(t.y), numberToText(t.s), std::to_string(t.v),
                   numberToText(t.c), std::to_string(t.bi)});
  }
  // Without a player the dump simply ends after the trees.
  if (player) {
    out += joined({"p", numberToText(player->x), numberToText(player->y), numberToText(player->stamina),
                   numberToText(timeOfDay.t), numberToText(playClock)});
  }
  return out;
}

std::string coopDumpText() {
  std::string out;
  out += "role " + coopRole + "\n";
  out += "others " + std::to_string(remotePlayers.size()) + "\n";
  out += "items " + std::to_string(worldItems.size()) + "\n";
  out += "bushes " + std::to_string(bushes.size()) + "\n";
  out += "trees " + std::to_string(trees.size()) + "\n";
  out += "bag " + std::to_string(backpack.size()) + "\n";
  out += "msg " + message + "\n";
  out += "state " + gameState + "\n";
  out += "status " + coopStatus + "\n";
  for (const std::string& line : titleNotice) out += "title " + line + "\n";
  for (const auto& item : backpack) out += "bag " + item->kind + " " + numberToText(item->q) + "\n";
  for (const ChatLine& line : chatLog) out += "chat " + line.name + ": " + line.text + "\n";
  for (const auto& [id, other] : remotePlayers) {
    // The id is left out of the line, and a player without a name shows as "?".
    out += joined({"other", other.hasName ? other.name : "?", numberToText(other.colour), numberToText(other.targetX),
                   numberToText(other.targetY)});
  }
  out += "tod " + timeOfDay.phase + " " + numberToText(timeOfDay.day) + "\n";
  return out;
}

std::string ppmFromScreenshot(const lg::Screenshot& shot) {
  std::string out = "P6\n" + std::to_string(shot.width) + " " + std::to_string(shot.height) + "\n255\n";
  out.reserve(out.size() + shot.pixels.size() / 4 * 3);
  // Four bytes in, three out: the fourth of each pixel is dropped. A 2x1 picture of 8 bytes gives
  // 6 after its header, and a trailing group of fewer than four bytes is skipped.
  for (size_t i = 0; i + 3 < shot.pixels.size(); i += 4) {
    out += char(shot.pixels[i]);
    out += char(shot.pixels[i + 1]);
    out += char(shot.pixels[i + 2]);
  }
  return out;
}
