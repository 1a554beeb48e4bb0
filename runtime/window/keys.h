#pragma once
// The keyboard as the game sees it: key names ("return", "lshift", "a"), held keys, key
// repeat, and the keys a replay script holds in place of the real keyboard.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

struct KeyNameRow {
  int32_t code;
  const char* name;
};
extern const KeyNameRow KEY_NAMES[31];

extern bool replayMode;
extern std::set<std::string> heldReplayKeys;

const std::map<int32_t, std::string>& keyNameMap();
std::string keyName(int32_t code);
bool isKeyDown(std::initializer_list<const char*> names);
void setKeyRepeat(bool on);
bool isKeyRepeatOn();

// Platform key codes and scancodes, for the event dispatcher and the replay harness.
int32_t keyFromScancode(int scancode);
int scancodeFromName(const std::string& name);
