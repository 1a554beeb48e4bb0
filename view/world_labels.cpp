#include "view/world_labels.h"

#include <cmath>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "view/camera.h"
#include "view/frame_layout.h"
#include "view/letterbox.h"
#include "world/shopkeeper.h"

namespace {

constexpr double BUBBLE_CORNER = 8;
constexpr double BUBBLE_TAIL_HALF_WIDTH = 6;
// The tail starts just inside the bubble's bottom edge, so no seam shows between them.
constexpr double BUBBLE_TAIL_ROOT = 29;
constexpr double BUBBLE_TEXT_DROP = 6;

// Fully shown while his screen is open; afterwards the last line fades over its last second.
void drawSpeechBubble(const SpeechBubble& bubble) {
  auto [left, top, w, h] = bubble.body;
  double a = bubble.alpha;
  lg::setColor(1, 1, 1, 0.95 * a);
  lg::roundedRectangle(lg::FILL, left, top, w, h, BUBBLE_CORNER, BUBBLE_CORNER);
  double root = top + BUBBLE_TAIL_ROOT;
  lg::triangle(lg::FILL, bubble.tailX - BUBBLE_TAIL_HALF_WIDTH, root, bubble.tailX + BUBBLE_TAIL_HALF_WIDTH, root,
               bubble.tailX, bubble.tipY);
  useUiFont(14);
  lg::setColor(0.25f, 0.12f, 0.05f, a);
  lg::printWrapped(shopkeeperSpeech, left, top + BUBBLE_TEXT_DROP, w, 1);
}

}  // namespace

void drawWorldLabels() {
  const FrameLayout& at = frameLayout;
  lg::push();
  lg::translate(float(-std::floor(cameraX)), float(-std::floor(cameraY)));
  if (at.bubble) drawSpeechBubble(*at.bubble);
  for (size_t k = 0; k < at.labelCount; k++) {
    if (at.labels[k].shown) drawPlated(at.labels[k].line);
  }
  lg::pop();
}
