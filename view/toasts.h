#pragma once
// The achievement toasts, the sleep fade and the achievements screen, with the numbers
// that place and fade them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/menu_entry.h"

// Cards of the first three toasts show; later toasts wait undrawn.
inline constexpr size_t SHOWN_TOASTS = 3;

// Where one toast's card is drawn, in virtual-screen units, how far it has faded in, and
// all it covers while it shows, its slides in and out included.
struct ToastCard {
  double x = 0;
  double y = 0;
  double k = 0;  // 0 unseen .. 1 fully shown
  Rect room{};
};

// A card fades in over its first third of a second and out over its last second.
double toastFade(double timeLeft);
// Whether the cards show now: over the world and the brew result, which keeps room for
// them. While any other screen is open (the pause menu, the recipe book, the backpack, the
// shopkeeper, sleep, the menus) they would stand over its texts, so they wait, their time
// held, and fade in when the screen closes.
bool toastCardsShown();
// Puts in cards the cards of the first three toasts, oldest on top. Over the world they
// stand under the notices along the top, whose texts' lowest bottom is topNoticesBottom (0
// when none shows); on the brew result, whose veil hides the notices, under its
// blue-flower news, and only those that end above the line under the mug are drawn. A card
// slides in from at most 16 units above its place, and never from over the text above it.
// A card that would meet the chat's box, when given, waits too: the chat stays readable,
// the line being typed included.
void placeToastCards(double topNoticesBottom, const std::optional<Rect>& chat, std::vector<ToastCard>& cards);
// The sleep screen's darkness: in over 1.2 s, black until 2 s, out again by 3.2 s.
double sleepFadeAlpha(double sleepTimer);
// "ACHIEVEMENTS  3 / 16".
std::string_view achievementsTitle();
// The achievements screen's rows: row n (1-based) has its name at this y and its
// description 16 units lower. The footer sits where a row after the last would, so it
// never runs into the last description, and the panel reaches down past it.
double achievementRowY(size_t n);
inline constexpr double ACHIEVEMENTS_PANEL_BOTTOM = 595;

// The cards where the frame's layout placed them; none while they wait.
void drawAchievementToasts();
void drawSleepScreen();
void drawAchievementsScreen();
