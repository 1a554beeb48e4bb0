#pragma once
// The world's labels: the shopkeeper's speech bubble, the talk, brew and berry prompts, the
// station's labels, the names of the items in reach and the other players' name tags.
// Laid out once a frame, after the frame's layout (view/frame_layout.h), among the HUD's
// places and what the overlay screens claim; the layout also decides what each says.
// Drawn after the night's darkness, so they read the same by night as by day, and before
// the HUD.

#include <optional>
#include <string>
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

struct WorldLabels {
  std::optional<SpeechBubble> bubble;
  std::vector<WorldLabel> labels;  // the first count are this frame's
  size_t count = 0;
};

extern WorldLabels worldLabels;

// Needs the frame's layout of this frame. Without a hero there is no world to label.
void layOutWorldLabels();
void drawWorldLabels();
