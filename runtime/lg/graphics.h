#pragma once
// The drawing device: the one shader, the one growing vertex batch and the state every
// drawing call reads (colour, line width, blend mode, window size, render target).
// The batch is a recorder: primitives only append vertices, and `flush` is the one place
// that issues a draw. It flushes when the texture, blend mode or target changes, when the
// target is cleared, when an image or canvas is made or the bound one is destroyed, and
// at the end of a frame.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

struct FT_LibraryRec_;

namespace lg {

// The GPU vertex: position in target pixels, texture coordinates, colour bytes.
struct Vertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
};
static_assert(sizeof(Vertex) == 20);

struct Colour {
  float r, g, b, a;
};

class Image {
 public:
  // Uploads width x height RGBA8 pixels, rows top to bottom.
  Image(int width, int height, const uint8_t* pixels);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  uint32_t texture = 0;
  int width = 0;
  int height = 0;
};

class Canvas {
 public:
  // An off-screen target, cleared to transparent black.
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  uint32_t texture = 0;
  uint32_t framebuffer = 0;
  int width = 0;
  int height = 0;
};

struct Screenshot {
  std::vector<uint8_t> pixels;  // RGBA8, top row first
  int width = 0;
  int height = 0;
};

using ProcResolver = void* (*)(const char* name);

void init(ProcResolver resolver);
void resize(int width, int height);
struct Dimensions {
  int width, height;
};
Dimensions getDimensions();
void endFrame();

void setColor(float r, float g, float b, float a);
Colour getColor();
void setLineWidth(float width);
float getLineWidth();
// 0 alpha, 1 additive, 2 multiply.
void setBlendMode(int mode);
void clear(float r, float g, float b, float a);

void setCanvas(const std::shared_ptr<Canvas>& canvas);

void drawImage(const Image& image, float x, float y, float angle, float sx, float sy, float ox, float oy);
void drawImageAt(const Canvas& canvas, float x, float y);
Screenshot captureScreen();

// For the shapes and text of this layer: select the batch texture (flushing when it
// changes), then append vertices already in target pixels.
void useTexture(uint32_t texture);
uint32_t whiteTexture();
// Room for count vertices at the end of the batch, for the caller to fill before its
// next drawing call.
Vertex* appendVertices(size_t count);
// Fills a vertex at (x, y) in target pixels. Field by field, so that no vertex is put
// together on the stack and copied: the copy's loads would stall on the fields' stores.
inline void writeVertex(Vertex& vertex, float x, float y, float u, float v, const uint8_t colour[4]) {
  vertex.x = x;
  vertex.y = y;
  vertex.u = u;
  vertex.v = v;
  std::memcpy(&vertex.r, colour, 4);
}
// The current colour as vertex bytes (each component times 255, truncated).
void colourBytes(uint8_t out[4]);
void flush();

// A textured rectangle w x h mapped by M = {a, b, c, d, tx, ty}, then by the current transform.
void emitQuad(uint32_t texture, float w, float h, const float m[6]);

// FreeType, started by init; null when it failed to start.
FT_LibraryRec_* freetype();

// For tests and benchmarks: the vertices waiting for the next flush, and how many
// draws have been issued since start.
std::span<const Vertex> pendingVertices();
uint64_t drawCallCount();

}  // namespace lg
