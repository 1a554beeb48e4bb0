#pragma once
// Where the world's labels stand when several want one place. They are placed one by one,
// the most wanted first, each from its own home: it moves up or down within its allowance,
// the least that keeps it inside the view and clear of the fixed places (the HUD, the
// bubble, what the overlay screens claim), the hero's cap and every label placed before
// it. With no room there it gives way; it never climbs further from what it names. The
// placed labels are kept in a grid over the view, so a label looks only at the few that
// stand near it, and n labels cost about n look-ups, not n * n.

#include <optional>
#include <span>

#include "world/menu_entry.h"

// Between two labels. A fixed place or the hero's cap may touch one.
inline constexpr double LABEL_GAP = 2;

// How far a label may move from its home to find room: up and down.
struct Allowance {
  double up;
  double down;
};

// Begins a frame's placing over the view, in world units, with nothing placed or fixed.
void beginPlacing(const Rect& view);
// A place every label from now on keeps clear of.
void keepClearOf(const Rect& place);
// How far the room moves down (up when negative), within the allowance, to stand inside
// the view clear of the fixed places, the labels placed so far and the few places given
// for this room alone; nothing when it has no room. Where it moves to is then taken.
std::optional<double> placeRoom(const Rect& room, Allowance allowance, std::span<const Rect> alsoClearOf);
