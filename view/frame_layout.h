#pragma once
// Where this frame's HUD and notices stand, decided once before anything is drawn: the
// HUD's boxes, the notices on their plates (the big banner, the tent prompt, the area
// caption, the message line and the hint line), the brew picks, the stall's sign, the
// pause footer, the achievement cards and what they and the open overlay screens claim.
// The HUD, the sign, the pause footer, the toasts and the world's labels
// (view/world_labels.h), laid out after it, read it and measure nothing again. It is
// worked out from the game state and changes none.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/plate.h"
#include "view/toasts.h"
#include "world/drink_families.h"
#include "world/menu_entry.h"
#include "world/records.h"

// The dark bar across the top that holds the quest line, the pick slots and the counts.
inline constexpr double HUD_TOP_BAR_HEIGHT = 48;

// The pause screen's title and the line under its buttons, in design-area units.
inline constexpr double PAUSE_TITLE_TOP = 140;
inline constexpr std::string_view PAUSE_FOOTER = "Progress saves automatically  |  F11 fullscreen  |  Esc to resume";

// The HUD's boxes in the virtual screen. The right-hand column follows the right edge,
// and the clock and co-op boxes move up when the minimap is off.
struct HudLayout {
  double right;     // left edge of the column
  double clockTop;  // top of the day clock box
  double coopTop;   // top of the co-op status box
  Rect minimap;     // the map's picture; its dark box is 3 units wider each side
  Rect clockBox;
  Rect barBox;  // behind the stamina and blue-tea bars
};

struct FrameLayout {
  HudLayout hud{};
  Rect coopBox{};   // its height grows with the rows of a long host name
  Rect coopText{};  // the box its text is wrapped in; the height is not used
  bool coopTextShown = false;  // not while an overlay screen stands over the box
  std::optional<Rect> chatBox;  // from the chat's top to the screen's bottom, left of its right edge
  bool chatShown = false;       // not while an overlay screen or a card stands over any of it
  // At night, the line that says whether the lantern is lit, under the bars.
  std::optional<Rect> lanternLine;
  std::string_view lanternText;
  PlatedLine hints{};
  bool hintsShown = false;
  // In drawing order; the big banner's title comes first.
  std::array<PlatedLine, 5> notices{};
  std::array<bool, 5> noticeShown{};
  size_t noticeCount = 0;
  // The bottom of the lowest notice's text along the top, the area caption's or the big
  // banner's, while one shows, else 0.
  double topNoticesBottom = 0;
  double messageLineTop = 0;  // the message line's plate's top while it shows, else the screen's height
  std::vector<ToastCard> cards;  // the achievement cards shown, oldest on top
  // The brew picks in pick order, and what they make: null while nothing.
  std::vector<std::shared_ptr<Item>> picks;
  const DrinkFamily* stationFamily = nullptr;
  Rect pauseFooter{};  // in design-area units
  // The places the open overlay screens and the achievement cards take, in virtual-screen
  // units: everything under them gives way there. The pause's own are kept apart for the
  // brew result under it.
  std::vector<Rect> claims;
  std::vector<Rect> pauseClaims;
  // What hides the world under the HUD, in virtual-screen units: the plates of the notices
  // that show, the hint line, the top bar, the minimap, the clock, the bars, the lantern
  // line, the co-op box, the chat and the achievement cards. The world's labels, the
  // speech bubble and the stall's sign keep clear of them.
  std::vector<Rect> hudPlaces;
};

extern FrameLayout frameLayout;

// The brew result, paused over or not: it stands over the whole screen.
bool brewResultShown();

// Places the camera on the hero and lays out the HUD; menuRows is the number of rows the
// open menu shows.
void layOutFrame(size_t menuRows);
HudLayout hudLayout();
// While the hero is short of breath, the HUD shows how much is left.
bool staminaBarShown();
// The co-op status box's two lines. The text is kept in a buffer the HUD reuses for its
// other texts, so it is valid until the next is begun.
const std::string& coopStatusText();
// Whether a row of the design area from top to top + height meets what the pause screen
// takes this frame.
bool pauseClaimsRow(double top, double height);
