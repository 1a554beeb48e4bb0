#pragma once
// The HUD over the world: quest line, picks, backpack count, minimap, clock, co-op
// status, hints, stamina and chat, and the notices on top (the big banner, the area
// banner and the message line). It only reads game state.

#include <string>
#include <string_view>

#include "world/menu_entry.h"
#include "world/records.h"

// The dark bar across the top that holds the quest line, the pick slots and the counts.
inline constexpr double HUD_TOP_BAR_HEIGHT = 48;

// The right-hand column's places in the virtual screen: it follows the right edge, and
// the clock and co-op boxes move up when the minimap is off.
struct HudLayout {
  double right;     // left edge of the column
  double clockTop;  // top of the day clock box
  double coopTop;   // top of the co-op status box
};

void drawHud();
// The co-op status box, its text inset in a box of the given width at (x, y).
void drawCoopStatus(double x, double y, double width);
// The bottom of the big banner's text while the banner shows, else 0.
double bannerBottom();
// The box a line centred in the box from x to x + width with its top at y takes, in
// virtual-screen units: the part of it right of the chat where the chat's boxes reach up
// beside the line and it would run into them.
Rect besideChat(std::string_view text, int fontSize, double x, double y, double width);
// The top of the message line's plate while the HUD shows it, else the screen's height.
double messageLineTop();
// Whether a notice the HUD draws this frame (a banner, the area caption, the tent prompt
// or the message line) stands on the place, in virtual-screen units. The world's labels
// give way to them.
bool noticeCovers(const Rect& place);
// The top at which the place stands clear of them, moved down under those it meets.
double topBelowNotices(Rect place);
// Whether any of them shows this frame: mostly none does, and no label need be measured.
bool anyNoticeShows();

HudLayout hudLayout();
// "m:ss" of the seconds left: 600 reads "10:00" and 59.5 reads "0:59". A number that is
// not finite or below 0 reads "0:00", and the minutes stop at 99:59.
std::string clockText(double secondsLeft);
// "Clear", "Rain" ("Snow" in the Frosty Peaks), "Windy" or "Fog": a weather counts once
// it is stronger than 0.25.
std::string_view weatherWord(const WeatherState& weather, int area);
// The co-op status box's two lines. The text is kept in a buffer the HUD reuses for its
// other texts, so it is valid until the HUD draws again.
const std::string& coopStatusText();
