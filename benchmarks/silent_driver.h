#pragma once
// The game's own work without the driver's: while a SilentDriver lives, every GL entry
// point does nothing, so a benchmark times how the game builds its vertices and batches,
// not how the software driver draws them. The textures, canvas and glyph pages must exist
// before: a frame drawn first makes them.

#include "runtime/lg/gl.h"

template <class Result, class... Arguments>
Result doNothing(Arguments...) {
  return Result();
}

template <class Result, class... Arguments>
void silence(Result (*&entryPoint)(Arguments...)) {
  entryPoint = &doNothing<Result, Arguments...>;
}

struct SilentDriver {
  SilentDriver() {
#define LG_SILENCE(name, ret, params) silence(lg::gl::fn.name);
    LG_GL_FUNCTIONS(LG_SILENCE)
#undef LG_SILENCE
  }
  ~SilentDriver() { lg::gl::fn = saved; }
  SilentDriver(const SilentDriver&) = delete;
  SilentDriver& operator=(const SilentDriver&) = delete;
  lg::gl::Functions saved = lg::gl::fn;
};
