#include "app/hit_tests.h"

#include "app/menus.h"
#include "view/menu_layout.h"
#include "world/settings_rows.h"

int menuItemAt(double x, double y) {
  auto entries = menuEntriesForState();
  if (!entries) return 0;
  for (int i = 1; i <= int(entries->size()); i++) {
    if (rectContains(menuButtonRect(i), x, y)) return i;
  }
  return 0;
}

int settingsRowAt(double x, double y) {
  for (int i = 1; i <= int(SETTINGS_ROWS.size()); i++) {
    if (rectContains(settingsRowRect(i), x, y)) return i;
  }
  return 0;
}
