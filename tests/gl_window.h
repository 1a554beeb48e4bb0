#pragma once
// A hidden window with a live GL context, for tests that draw or inspect the batch, and
// helpers to take what a drawing call left in the batch.

#include <gtest/gtest.h>

#include <algorithm>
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

// Writes the picture as the replay harness does, for looking at it after a test.
inline void writePpm(const lg::Screenshot& shot, const char* path) {
  std::ofstream(path, std::ios::binary) << ppmFromScreenshot(shot);
}
