#pragma once
// The settings screen's rows as data: what each row shows and which setting or menu action
// it stands for, and the setting a row's key names. The rules that change the settings live
// in the shell (app/settings.h), the rows' rectangles with the other layouts
// (view/menu_layout.h).

#include <array>
#include <string_view>

// Every slider runs from its row's lowest value up to this.
inline constexpr double SLIDER_TOP = 1;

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

// The first row whose action is the given word, or 1.
int settingsRowIndex(std::string_view action);
// The number setting of a slider key: "master", "sfx" or "amb"; any other key gives `dark`.
double& settingRef(std::string_view key);
// The switch of a toggle key: "weather", "fireflies" or "minimap"; any other key gives `hints`.
bool& toggleRef(std::string_view key);
