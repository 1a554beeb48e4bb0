#pragma once
// The settings screen's rows, their rectangles and the operations behind them.

#include <array>
#include <string_view>

#include "app/menu_entry.h"

struct SettingsRow {
  std::string_view kind;  // "slider", "toggle", "color", "name" or "button"
  std::string_view label;
  std::string_view key;  // the setting it changes, or empty
  double min = 0;        // the lowest slider value
  std::string_view action;  // a button's menu action, or empty
};

inline constexpr std::array<SettingsRow, 13> SETTINGS_ROWS{{
    {"slider", "Master volume", "master", 0, ""},
    {"slider", "Effects volume", "sfx", 0, ""},
    {"slider", "Ambient sounds", "amb", 0, ""},
    {"slider", "Night darkness", "dark", 0.3, ""},
    {"toggle", "Weather", "weather", 0, ""},
    {"toggle", "Fireflies", "fireflies", 0, ""},
    {"toggle", "Minimap", "minimap", 0, ""},
    {"toggle", "Control hints", "hints", 0, ""},
    {"color", "Gloomcap colour", "", 0, ""},
    {"name", "Co-op name", "", 0, ""},
    {"button", "Fullscreen", "", 0, "fullscreen"},
    {"button", "Reset whole game", "", 0, "reset"},
    {"button", "Back", "", 0, "back"},
}};

// Row i, 1-based: 32 units high with 4 units between rows.
Rect settingsRowRect(int i);
// The first row whose action is the given word, or 1.
int settingsRowIndex(std::string_view action);
void adjustSetting(int i, int step);
void dragSlider(int i, double x);
void beginNameEdit();
void toggleFullscreen();
