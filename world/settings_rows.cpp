#include "world/settings_rows.h"

int settingsRowIndex(std::string_view action) {
  for (size_t i = 0; i < SETTINGS_ROWS.size(); i++) {
    if (SETTINGS_ROWS[i].action == action) return int(i) + 1;
  }
  return 1;
}
