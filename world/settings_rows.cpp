/*
 * Turns the words in a settings row into a menu position or into a live reference to a field of
 * the global settings. Two tables pair keys with member pointers and one template searches either,
 * so sliders and toggles differ only in the table passed.
 */
#include "world/settings_rows.h"

#include "world/state.h"

int settingsRowIndex(std::string_view action) {
  for (size_t i = 0; i < SETTINGS_ROWS.size(); i++) {
    // Rows count from 1, as menuIndex does: "fullscreen", at array index 10, gives 11.
    if (SETTINGS_ROWS[i].action == action) return int(i) + 1;
  }
  return 1;
}

namespace {

template <typename T>
struct NamedSetting {
  std::string_view key;
  T Settings::*field;
};

// The named settings first, then the one any other key falls back to.
constexpr std::array<NamedSetting<double>, 4> SLIDER_SETTINGS{{
    {"master", &Settings::master}, {"sfx", &Settings::sfx}, {"amb", &Settings::amb}, {"", &Settings::dark}}};
constexpr std::array<NamedSetting<bool>, 4> TOGGLE_SETTINGS{{{"weather", &Settings::weather},
                                                             {"fireflies", &Settings::fireflies},
                                                             {"minimap", &Settings::minimap},
                                                             {"", &Settings::hints}}};

template <typename T, size_t N>
T& namedSetting(const std::array<NamedSetting<T>, N>& table, std::string_view key) {
  for (const NamedSetting<T>& entry : table) {
    if (entry.key == key) return settings.*entry.field;
  }
  // A key with no entry, such as "dark", ends here, so the fallback must stay last in its table.
  return settings.*table.back().field;
}

}  // namespace

double& settingRef(std::string_view key) { return namedSetting(SLIDER_SETTINGS, key); }

bool& toggleRef(std::string_view key) { return namedSetting(TOGGLE_SETTINGS, key); }
