#pragma once
// Every screen the player can stand still on, entered the way play leaves it, over a world
// made from seed 5, and one frame of the loop (update, draw, flush). The steady-frame heap
// benchmark and test step through them. Needs a display: run under xvfb-run.

#include <array>
#include <string_view>

struct SteadyState {
  std::string_view name;
  void (*enter)();
};

// A 120 Hz display. The warm-up runs past the first area check (after 0.5 s), whose caption
// and the first footsteps fill the glyph and sound caches; the warm-up and the counted
// frames of the sleep screen stay within its first 1.6 s, before the morning comes.
inline constexpr double STEADY_FRAME_SECONDS = 1.0 / 120;
inline constexpr int STEADY_WARM_UP_FRAMES = 66;
inline constexpr int STEADY_COUNTED_FRAMES = 120;

extern const std::array<SteadyState, 18> STEADY_STATES;

// A 1024 by 768 window with the fonts and images the game makes at start, and the world.
bool openSteadyGame();
void closeSteadyGame();
// One frame as the loop runs it.
void steadyFrame();
