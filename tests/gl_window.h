#pragma once
// A hidden window with a live GL context, for tests that draw or inspect the batch, and
// helpers to take what a drawing call left in the batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "app/replay/dumps.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/window/window.h"

class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openWindow("test", 640, 480, false, true)) << platformError(); }

  void TearDown() override {
    // Fonts and images must go while the context still exists.
    lg::setFont(nullptr);
    lg::flush();
    closeWindow();
  }
};

// The pending vertices, after which the batch is drawn and emptied.
inline std::vector<lg::Vertex> takePending() {
  std::span<const lg::Vertex> pending = lg::pendingVertices();
  std::vector<lg::Vertex> copy(pending.begin(), pending.end());
  lg::flush();
  return copy;
}

inline bool sameVertices(const std::vector<lg::Vertex>& a, const std::vector<lg::Vertex>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const lg::Vertex& p, const lg::Vertex& q) {
           return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v && p.r == q.r && p.g == q.g && p.b == q.b &&
                  p.a == q.a;
         });
}

inline std::array<int, 3> pixelAt(const lg::Screenshot& shot, int x, int y) {
  const uint8_t* p = &shot.pixels[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

// Whether any pixel differs inside the box from (x0, y0) to (x1, y1), clipped to the shot.
inline bool differsIn(const lg::Screenshot& a, const lg::Screenshot& b, int x0, int y0, int x1, int y1) {
  for (int y = std::max(y0, 0); y < std::min(y1, a.height); y++) {
    for (int x = std::max(x0, 0); x < std::min(x1, a.width); x++) {
      if (pixelAt(a, x, y) != pixelAt(b, x, y)) return true;
    }
  }
  return false;
}

// Whether every pixel inside the box is the colour of its top-left pixel.
inline bool uniformIn(const lg::Screenshot& shot, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      if (pixelAt(shot, x, y) != pixelAt(shot, x0, y0)) return false;
    }
  }
  return true;
}

// Writes the picture as the replay harness does, for looking at it after a test.
inline void writePpm(const lg::Screenshot& shot, const char* path) {
  std::ofstream(path, std::ios::binary) << ppmFromScreenshot(shot);
}
