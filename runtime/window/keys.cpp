/*
 * Translates between key codes and the game's key names, and tells whether a named key is held.
 * One table serves both directions, and single characters outside it stand for themselves. Held
 * keys come from heldReplayKeys in replay mode, otherwise from SDL's keyboard state, which is as
 * recent as the last event pump.
 */
#include "runtime/window/keys.h"

#include <SDL.h>

#include <cstring>

// Codes from 0x40000000 up are an SDL scancode with bit 30 set: 0x40000052 is scancode 0x52.
const KeyNameRow KEY_NAMES[31] = {
    {0x0D, "return"},     {0x1B, "escape"},     {0x08, "backspace"},  {0x09, "tab"},
    {0x20, "space"},      {0x7F, "delete"},     {0x40000052, "up"},   {0x40000051, "down"},
    {0x40000050, "left"}, {0x4000004F, "right"}, {0x400000E1, "lshift"}, {0x400000E5, "rshift"},
    {0x400000E0, "lctrl"}, {0x400000E4, "rctrl"}, {0x400000E2, "lalt"}, {0x400000E6, "ralt"},
    {0x400000E3, "lgui"}, {0x400000E7, "rgui"},  {0x40000058, "kpenter"}, {0x4000003A, "f1"},
    {0x4000003B, "f2"},   {0x4000003C, "f3"},   {0x4000003D, "f4"},   {0x4000003E, "f5"},
    {0x4000003F, "f6"},   {0x40000040, "f7"},   {0x40000041, "f8"},   {0x40000042, "f9"},
    {0x40000043, "f10"},  {0x40000044, "f11"},  {0x40000045, "f12"},
};

bool replayMode = false;
std::set<std::string> heldReplayKeys;

namespace {

bool keyRepeat = false;

int32_t keyCodeForName(const char* name) {
  for (const KeyNameRow& row : KEY_NAMES) {
    if (std::strcmp(row.name, name) == 0) return row.code;
  }
  // A one-character name is its own code, so "a" gives 97; other unlisted names give 0, which
  // isKeyDown skips as an unknown scancode.
  if (name[0] != '\0' && name[1] == '\0') return int32_t(static_cast<unsigned char>(name[0]));
  return 0;
}

}  // namespace

const std::map<int32_t, std::string>& keyNameMap() {
  static const std::map<int32_t, std::string> map = [] {
    std::map<int32_t, std::string> m;
    for (const KeyNameRow& row : KEY_NAMES) m[row.code] = row.name;
    return m;
  }();
  return map;
}

std::string keyName(int32_t code) {
  const auto& map = keyNameMap();
  if (auto it = map.find(code); it != map.end()) return it->second;
  if (code >= 33 && code <= 126) return std::string(1, char(code));
  return "unknown";
}

bool isKeyDown(std::initializer_list<const char*> names) {
  if (replayMode) {
    for (const char* name : names) {
      if (heldReplayKeys.count(name)) return true;
    }
    return false;
  }
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  for (const char* name : names) {
    SDL_Scancode scancode = SDL_GetScancodeFromKey(keyCodeForName(name));
    if (scancode != SDL_SCANCODE_UNKNOWN && state[scancode]) return true;
  }
  return false;
}

// Only stores the flag; pollEvent still delivers repeats, marked in event.repeat.
void setKeyRepeat(bool on) { keyRepeat = on; }

bool isKeyRepeatOn() { return keyRepeat; }

int32_t keyFromScancode(int scancode) { return SDL_GetKeyFromScancode(SDL_Scancode(scancode)); }

// Takes SDL's own names, such as "Left Shift" rather than "lshift"; an unrecognised one gives 0.
int scancodeFromName(const std::string& name) { return SDL_GetScancodeFromName(name.c_str()); }
