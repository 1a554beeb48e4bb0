#pragma once
// The settings screen: every row of SETTINGS_ROWS on its settingsRowRect with its current
// value, the cap colour's preview, the name field and the notice or status line.

void drawSettingsScreen();
