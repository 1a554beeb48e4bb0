#pragma once
// The world's labels: the shopkeeper's speech bubble, the talk, brew and berry prompts, the
// station's labels, the names of the items in reach and the other players' name tags, with
// where the stall's sign may show its words among them.
// Laid out once a frame, after the frame's layout (view/frame_layout.h), among the HUD's
// places and what the overlay screens claim; the layout also decides what each says.
// Drawn after the night's darkness, so they read the same by night as by day, and before
// the HUD.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/plate.h"
#include "world/places.h"

// A text laid out over the world, in world units, with its own buffer kept from frame to
// frame so a steady frame does not allocate.
struct WorldLabel {
  std::string text;
  PlatedLine line;  // reads text
  // A name tag's owner, whose head it stands over.
  std::optional<Place> owner;
  bool shown = false;
};

// The shopkeeper's speech bubble in world units: its body and the tail under it, which it
// has only while it points at him.
struct SpeechBubble {
  Rect body;
  std::optional<double> tailX;
  double tipY;
  double alpha;
};

// The stall's sign, painted on its board in the world: its words, centred on the stall,
// their font and their top in world units.
inline constexpr std::string_view STALL_SIGN = "VEZUV'S BERRIES";
inline constexpr int STALL_SIGN_FONT = 11;
inline constexpr double STALL_SIGN_TOP = 3372;

struct WorldLabels {
  std::optional<SpeechBubble> bubble;
  // The sign's words in world units, while they show: not while a box of the HUD, a notice,
  // a card, an overlay screen or his bubble stands over them.
  std::optional<Rect> stallSign;
  std::vector<WorldLabel> labels;  // the first count are this frame's
  size_t count = 0;
};

extern WorldLabels worldLabels;

// Needs the frame's layout of this frame. Without a hero there is no world to label.
void layOutWorldLabels();
void drawWorldLabels();
