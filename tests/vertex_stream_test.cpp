// The bytes the drawing layer uploads for fixed scenes, hashed and compared with hashes
// recorded from the plain way of drawing them (sine and cosine per rim point, one vertex
// appended at a time, every ground tile and tuft worked out afresh each frame). Replay
// screenshots are compared byte for byte, so the faster paths must upload exactly the
// same vertices, not merely vertices close to them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>

#include "runtime/lg/gl.h"
#include "runtime/lg/shapes.h"
#include "tests/gl_window.h"
#include "view/camera.h"
#include "view/ground.h"

namespace {

using lg::FILL;
using lg::LINE;
using lg::gl::GLenum;
using lg::gl::GLsizeiptr;

// FNV-1a over every byte uploaded since the last reset.
uint64_t uploadHash = 0;
uint64_t uploadedBytes = 0;
void (*realBufferData)(GLenum, GLsizeiptr, const void*, GLenum) = nullptr;

void hashingBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (GLsizeiptr i = 0; i < size; i++) {
    uploadHash = (uploadHash ^ bytes[i]) * 0x100000001b3ull;
  }
  uploadedBytes += uint64_t(size);
  realBufferData(target, size, data, usage);
}

struct Upload {
  uint64_t bytes;
  uint64_t hash;
  bool operator==(const Upload&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Upload& upload) {
  return out << upload.bytes << " bytes hashed " << upload.hash;
}

class VertexStream : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    realBufferData = lg::gl::fn.glBufferData;
    lg::gl::fn.glBufferData = hashingBufferData;
  }
  void TearDown() override {
    lg::gl::fn.glBufferData = realBufferData;
    GlWindowTest::TearDown();
  }

  // What one frame of the drawing uploads.
  template <class Draw>
  static Upload uploadOf(Draw draw) {
    uploadHash = 0xcbf29ce484222325ull;
    uploadedBytes = 0;
    lg::resetTransform();
    draw();
    lg::endFrame();
    return {uploadedBytes, uploadHash};
  }
};

// Every shape kind at sizes from a dot to a large disc, in both modes and every line
// width the game uses, so that many segment counts and both strip kinds appear.
void drawShapeMix(int count) {
  for (int i = 0; i < count; i++) {
    float x = float((i * 37) % 600) + 20.25f;
    float y = float((i * 53) % 440) + 20.5f;
    float r = 0.5f + float(i % 41) * 1.75f;
    int mode = i % 2 == 0 ? FILL : LINE;
    lg::setColor(float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, 0.3f + float(i % 4) * 0.2f);
    lg::setLineWidth(1 + float(i % 4) * 0.75f);
    switch (i % 9) {
      case 0: lg::circle(mode, x, y, r); break;
      case 1: lg::ellipse(mode, x, y, r, r * 0.45f); break;
      case 2: lg::arc(mode, i % 3, x, y, r, 0.3f + float(i % 5), 2.0f + float(i % 7)); break;
      case 3: lg::roundedRectangle(mode, x, y, r * 3, r * 2, 3 + float(i % 4), 2 + float(i % 3)); break;
      case 4: lg::rectangle(mode, x, y, r * 2, r); break;
      case 5: lg::triangle(mode, x, y, x + r, y + 2, x - 3, y + r); break;
      case 6: lg::line(x, y, x - 3, y - r); break;
      case 7: lg::line3(x, y, x + r, y + r * 0.5f, x - r * 0.25f, y + r); break;
      default: {
        const float points[] = {x, y, x + r, y + r, x + 2 * r, y, x + r, y + r, x, y};
        lg::linePoints(points);
      }
    }
  }
  // Rims of far more segments than any sprite has.
  lg::circle(FILL, 300, 200, 2000);
  lg::circle(LINE, 300, 200, 40000);
}

struct ShapeView {
  float scale, angle, dx, dy;
  Upload upload;
};

TEST_F(VertexStream, ShapesUploadTheBytesOfTheDirectPath) {
  const ShapeView views[] = {
      {1.0f, 0.0f, 0.0f, 0.0f, {2478360, 13673799225685692647ull}},
      {1.28f, 0.0f, 3.5f, -2.25f, {2680500, 10734175571926072713ull}},
      {2.5f, 0.35f, -40.0f, 12.0f, {3452820, 7458684303260252941ull}},
  };
  for (const ShapeView& view : views) {
    EXPECT_EQ(uploadOf([&] {
                lg::translate(view.dx, view.dy);
                lg::scale(view.scale, view.scale);
                lg::rotate(view.angle);
                drawShapeMix(900);
              }),
              view.upload)
        << "scale " << view.scale;
  }
}

struct GroundView {
  double cameraX, cameraY, width, height;
  Upload upload;
};

// Each view twice: the second frame must not differ from the first, whatever the
// first left behind.
TEST_F(VertexStream, GroundUploadsTheBytesOfTheDirectPath) {
  const GroundView views[] = {
      {4100, 3200, 800, 600, {217740, 4305233260453391636ull}},  // the clearing around home
      {7332.5, 6250.25, 800, 600, {196680, 13660549403054762195ull}},  // a border between two areas
      {0, 0, 1600, 600, {317880, 15884568805692997239ull}},  // a wide window at the world's corner
      {1210, 5400, 1066.67, 600, {231840, 15856536996860373162ull}},
      {4100, 3200, 800, 600, {217740, 4305233260453391636ull}},  // back where it started
  };
  for (const GroundView& view : views) {
    // The camera sizes the view; the corner is then set exactly, wherever the hero is.
    placeCamera(0, 0, view.width, view.height);
    cameraX = view.cameraX;
    cameraY = view.cameraY;
    for (int pass = 0; pass < 2; pass++) {
      EXPECT_EQ(uploadOf([&] {
                  lg::scale(float(640 / view.width), float(640 / view.width));
                  lg::translate(float(-std::floor(cameraX)), float(-std::floor(cameraY)));
                  drawGround();
                }),
                view.upload)
          << "camera " << view.cameraX << " " << view.cameraY << " pass " << pass;
    }
  }
}

}  // namespace
