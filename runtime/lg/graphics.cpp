/*
 * Turns drawing calls into one stream of coloured, textured triangles and sends it to GL in as few
 * draws as the state allows. Callers pick a texture, append transformed vertices to the shared
 * batch, and flush uploads and draws what has gathered. State that GL applies to a whole draw
 * (texture, blend factors, target, projection) is changed after a flush, while colour is baked
 * into the vertices and needs none. init has to come first, and then resize or setCanvas, since
 * these upload the projection that the shader multiplies by.
 */
#include "runtime/lg/graphics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/lg/gl.h"
#include "runtime/lg/transform.h"

namespace lg {
namespace gl {
// Defined in lg::gl rather than in the unnamed namespace below, so that it matches the extern
// declaration in gl.h.
Functions fn;
}

namespace {

using namespace gl;

// Held within 0..1, with nan as 0: a colour becomes bytes, and nan has no byte.
float unitRange(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

// The three locations are the attribute indices that init describes to GL, so the two have to
// change together.
const char* const VERTEX_SOURCE =
    "#version 330 core\n"
    "layout(location = 0) in vec2 aPos;\n"
    "layout(location = 1) in vec2 aUV;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uProj;\n"
    "out vec2 vUV;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  vUV = aUV;\n"
    "  vColor = aColor;\n"
    "  gl_Position = uProj * vec4(aPos, 0.0, 1.0);\n"
    "}\n";

// The texel is multiplied by the vertex colour, so the white texture yields the plain colour and
// an untextured shape needs no second shader.
const char* const FRAGMENT_SOURCE =
    "#version 330 core\n"
    "in vec2 vUV;\n"
    "in vec4 vColor;\n"
    "uniform sampler2D uTex;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(uTex, vUV) * vColor; }\n";

// The fields stand in the argument order of glBlendFuncSeparate.
struct BlendFactors {
  GLenum srcColour, dstColour, srcAlpha, dstAlpha;
};
// Indexed by the mode number. Alpha mode scales source alpha by ONE: a half-transparent shape on a
// clear canvas leaves alpha 0.5, where SRC_ALPHA would leave 0.25. Additive mode keeps the
// target's alpha, and multiply mode multiplies it by the source's.
constexpr BlendFactors BLEND_MODES[] = {
    {SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ONE, ONE_MINUS_SRC_ALPHA},  // alpha
    {SRC_ALPHA, ONE, ZERO, ONE},                                 // additive
    {DST_COLOR, ZERO, DST_COLOR, ZERO},                          // multiply
};

GLuint shaderProgram = 0;
// GL silently ignores uploads to location -1.
GLint projUniform = -1;
GLuint vertexArray = 0;
GLuint vertexBuffer = 0;
GLuint whiteTex = 0;
// The texture the pending vertices sample, not necessarily the one bound in GL: constructors bind
// their own, and flush binds this one again before it draws.
GLuint boundTexture = 0;
// The batch is the first batchCount vertices of the buffer. The buffer only grows, and
// is sized rather than cleared, so vertices are written straight into room it already
// has and a steady frame allocates nothing.
std::vector<Vertex> vertexBatch;
size_t batchCount = 0;
// One by one until the first resize.
int windowWidth = 1;
int windowHeight = 1;
Colour currentColour{1, 1, 1, 1};
float lineWidth = 1.0f;
int blendMode = 0;
// Shared ownership keeps the canvas alive while it is the target, even when the caller lets go of
// it.
std::shared_ptr<Canvas> currentCanvas;
FT_Library freetypeLibrary = nullptr;
// Counts draws that reached GL; an empty flush adds nothing, and init does not reset it.
uint64_t drawCalls = 0;

// A failed compile is reported on stderr with GL's log, and the shader's name is returned all the
// same.
GLuint compileShader(GLenum type, const char* source) {
  GLuint shader = fn.glCreateShader(type);
  fn.glShaderSource(shader, 1, &source, nullptr);
  fn.glCompileShader(shader);
  GLint ok = 0;
  fn.glGetShaderiv(shader, COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    fn.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader error: %s\n", log);
  }
  return shader;
}

// A mode outside 0..2 leaves GL's factors as they were.
void applyBlendMode(int mode) {
  if (mode < 0 || mode > 2) return;
  const BlendFactors& f = BLEND_MODES[mode];
  fn.glBlendFuncSeparate(f.srcColour, f.dstColour, f.srcAlpha, f.dstAlpha);
}

// Maps target pixels to clip space, column by column as GL expects, with the translation in m[12]
// and m[13]. At w = 800, x = 0 gives -1 and x = 800 gives 1. With flip, y = 0 lands on the
// window's top edge (1). Without it, y = 0 goes to -1, the texture's first row, so a canvas is
// stored top row first like an image and both draw with v = 0 at the top.
void uploadProjection(int w, int h, bool flip) {
  float m[16] = {};
  m[0] = 2.0f / float(w);
  m[5] = flip ? -2.0f / float(h) : 2.0f / float(h);
  m[10] = -0.1f;
  m[12] = -1.0f;
  m[13] = flip ? 1.0f : -1.0f;
  m[15] = 1.0f;
  fn.glUniformMatrix4fv(projUniform, 1, FALSE_, m);
}

// Acts on the texture bound at the moment. GL's default minifying filter needs mipmaps, and
// without them or this LINEAR the texture would be incomplete and not sample properly.
void setTextureParameters() {
  fn.glTexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, LINEAR);
  fn.glTexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, LINEAR);
  fn.glTexParameteri(TEXTURE_2D, TEXTURE_WRAP_S, CLAMP_TO_EDGE);
  fn.glTexParameteri(TEXTURE_2D, TEXTURE_WRAP_T, CLAMP_TO_EDGE);
}

// Deleting the texture the pending batch uses would lose what was drawn with it this frame.
void releaseTexture(GLuint texture) {
  bool wasBound = texture == boundTexture;
  if (wasBound) flush();
  fn.glDeleteTextures(1, &texture);
  // Later vertices must not name a deleted texture, so the selection falls back to white.
  if (wasBound) boundTexture = whiteTex;
}

}  // namespace

// Needs a current GL context. The functions are loaded before anything else because the rest of
// the setup calls through fn.
void init(ProcResolver resolver) {
#define LG_GL_LOAD(name, ret, params) fn.name = reinterpret_cast<ret(*) params>(resolver(#name));
  LG_GL_FUNCTIONS(LG_GL_LOAD)
#undef LG_GL_LOAD

  shaderProgram = fn.glCreateProgram();
  fn.glAttachShader(shaderProgram, compileShader(VERTEX_SHADER, VERTEX_SOURCE));
  fn.glAttachShader(shaderProgram, compileShader(FRAGMENT_SHADER, FRAGMENT_SOURCE));
  fn.glLinkProgram(shaderProgram);
  // glUniform calls act on the program in use, so this precedes the sampler setting below and the
  // later projection uploads.
  fn.glUseProgram(shaderProgram);
  projUniform = fn.glGetUniformLocation(shaderProgram, "uProj");
  fn.glUniform1i(fn.glGetUniformLocation(shaderProgram, "uTex"), 0);

  fn.glGenVertexArrays(1, &vertexArray);
  fn.glBindVertexArray(vertexArray);
  fn.glGenBuffers(1, &vertexBuffer);
  fn.glBindBuffer(ARRAY_BUFFER, vertexBuffer);
  fn.glEnableVertexAttribArray(0);
  fn.glEnableVertexAttribArray(1);
  fn.glEnableVertexAttribArray(2);
  // The offsets 0, 8 and 16 and the 20-byte stride mirror Vertex, and the pointers refer to the
  // buffer bound above. TRUE_ on the colour scales its bytes to 0..1, so 255 reaches the shader as
  // 1.0.
  fn.glVertexAttribPointer(0, 2, FLOAT, FALSE_, sizeof(Vertex), reinterpret_cast<const void*>(0));
  fn.glVertexAttribPointer(1, 2, FLOAT, FALSE_, sizeof(Vertex), reinterpret_cast<const void*>(8));
  fn.glVertexAttribPointer(2, 4, UNSIGNED_BYTE, TRUE_, sizeof(Vertex), reinterpret_cast<const void*>(16));

  // Alignment 1 means pixel rows follow one another without padding.
  fn.glPixelStorei(UNPACK_ALIGNMENT, 1);
  fn.glPixelStorei(PACK_ALIGNMENT, 1);
  fn.glActiveTexture(TEXTURE0);

  fn.glDisable(DEPTH_TEST);
  fn.glDisable(CULL_FACE);
  fn.glEnable(BLEND);
  fn.glBlendEquation(FUNC_ADD);
  // Uses the stored mode, so a mode chosen before this call carries over to the new context.
  applyBlendMode(blendMode);

  const uint8_t white[4] = {255, 255, 255, 255};
  fn.glGenTextures(1, &whiteTex);
  fn.glBindTexture(TEXTURE_2D, whiteTex);
  fn.glTexImage2D(TEXTURE_2D, 0, RGBA8, 1, 1, 0, RGBA, UNSIGNED_BYTE, white);
  fn.glTexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, LINEAR);
  fn.glTexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, LINEAR);
  boundTexture = whiteTex;

  // FreeType outlives any one GL context: a window made again keeps the library it had.
  if (!freetypeLibrary && FT_Init_FreeType(&freetypeLibrary) != 0) {
    // Null lets freetype() report the failure and a later init try again.
    freetypeLibrary = nullptr;
    std::fprintf(stderr, "FreeType failed to start\n");
  }
}

// Pending vertices are drawn under the old projection first. While a canvas is the target only the
// size is stored; setCanvas applies it on return to the window.
void resize(int width, int height) {
  flush();
  windowWidth = width;
  windowHeight = height;
  if (!currentCanvas) {
    fn.glViewport(0, 0, width, height);
    uploadProjection(width, height, true);
  }
}

Dimensions getDimensions() { return {windowWidth, windowHeight}; }

void endFrame() { flush(); }

// Needs no flush, as vertices already appended carry their own colour.
void setColor(float r, float g, float b, float a) {
  currentColour = {unitRange(r), unitRange(g), unitRange(b), unitRange(a)};
}

Colour getColor() { return currentColour; }

void setLineWidth(float width) { lineWidth = width; }

float getLineWidth() { return lineWidth; }

void setBlendMode(int mode) {
  if (mode != blendMode) flush();
  blendMode = mode;
  applyBlendMode(mode);
}

void clear(float r, float g, float b, float a) {
  // Without this, shapes drawn before the clear would be issued after it and show on top.
  flush();
  fn.glClearColor(r, g, b, a);
  fn.glClear(COLOR_BUFFER_BIT);
}

Image::Image(int w, int h, const uint8_t* pixels) : width(w), height(h) {
  flush();
  fn.glGenTextures(1, &texture);
  fn.glBindTexture(TEXTURE_2D, texture);
  fn.glTexImage2D(TEXTURE_2D, 0, RGBA8, w, h, 0, RGBA, UNSIGNED_BYTE, pixels);
  setTextureParameters();
}

Image::~Image() { releaseTexture(texture); }

Canvas::Canvas(int w, int h) : width(w), height(h) {
  flush();
  fn.glGenTextures(1, &texture);
  fn.glBindTexture(TEXTURE_2D, texture);
  // Storage made from a null pointer has undefined contents, hence the clear below.
  fn.glTexImage2D(TEXTURE_2D, 0, RGBA8, w, h, 0, RGBA, UNSIGNED_BYTE, nullptr);
  setTextureParameters();
  fn.glGenFramebuffers(1, &framebuffer);
  fn.glBindFramebuffer(FRAMEBUFFER, framebuffer);
  fn.glFramebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, texture, 0);
  fn.glClearColor(0, 0, 0, 0);
  fn.glClear(COLOR_BUFFER_BIT);
  // Goes back to the target in use; its viewport and projection were not touched and still fit.
  fn.glBindFramebuffer(FRAMEBUFFER, currentCanvas ? currentCanvas->framebuffer : 0);
}

Canvas::~Canvas() {
  // Draws what still samples this canvas before its framebuffer goes; the flush inside
  // releaseTexture then finds an empty batch.
  if (texture == boundTexture) flush();
  fn.glDeleteFramebuffers(1, &framebuffer);
  releaseTexture(texture);
}

void setCanvas(const std::shared_ptr<Canvas>& canvas) {
  // Pending vertices belong to the old target, so they go out before the framebuffer, viewport and
  // projection change.
  flush();
  currentCanvas = canvas;
  if (canvas) {
    fn.glBindFramebuffer(FRAMEBUFFER, canvas->framebuffer);
    fn.glViewport(0, 0, canvas->width, canvas->height);
    uploadProjection(canvas->width, canvas->height, false);
  } else {
    fn.glBindFramebuffer(FRAMEBUFFER, 0);
    fn.glViewport(0, 0, windowWidth, windowHeight);
    uploadProjection(windowWidth, windowHeight, true);
  }
}

// Call this before appendVertices: the flush empties the batch, and room reserved earlier would be
// drawn before it was filled.
void useTexture(uint32_t texture) {
  if (texture != boundTexture) {
    flush();
    boundTexture = texture;
  }
}

uint32_t whiteTexture() { return whiteTex; }

Vertex* appendVertices(size_t count) {
  size_t used = batchCount;
  batchCount += count;
  // At least doubles, so growth is rare: with a size of 6, a need of 12 gives 12, and a need of 18
  // then gives 24. Resizing may move the storage, which makes pointers from earlier calls stale.
  if (batchCount > vertexBatch.size()) vertexBatch.resize(std::max(batchCount, 2 * vertexBatch.size()));
  return vertexBatch.data() + used;
}

void colourBytes(uint8_t out[4]) {
  // Truncation means that 0.5 becomes 127 and only a full 1.0 gives 255; setColor's clamping keeps
  // the product within a byte.
  out[0] = uint8_t(currentColour.r * 255.0f);
  out[1] = uint8_t(currentColour.g * 255.0f);
  out[2] = uint8_t(currentColour.b * 255.0f);
  out[3] = uint8_t(currentColour.a * 255.0f);
}

// Relies on the program, vertex array and buffer that init left bound. The whole buffer is
// respecified on each draw, so GL need not wait for an earlier draw that still reads the old
// contents.
void flush() {
  if (batchCount == 0) return;
  fn.glBindTexture(TEXTURE_2D, boundTexture);
  fn.glBufferData(ARRAY_BUFFER, GLsizeiptr(batchCount * sizeof(Vertex)), vertexBatch.data(), STREAM_DRAW);
  fn.glDrawArrays(TRIANGLES, 0, GLsizei(batchCount));
  drawCalls++;
  batchCount = 0;
}

void emitQuad(uint32_t texture, float w, float h, const float m[6]) {
  useTexture(texture);
  uint8_t c[4];
  colourBytes(c);
  const Transform& top = currentTransform();
  struct Corner {
    float x, y, u, v;
  };
  Corner corners[4] = {{0, 0, 0, 0}, {0, h, 0, 1}, {w, 0, 1, 0}, {w, h, 1, 1}};
  for (Corner& k : corners) {
    // Both results go into locals first, because k.x is still needed for y and is then overwritten
    // with the transformed position.
    float x = m[0] * k.x + m[2] * k.y + m[4];
    float y = m[1] * k.x + m[3] * k.y + m[5];
    applyTransform(top, x, y, k.x, k.y);
  }
  Vertex* quad = appendVertices(6);
  // Corners run top-left, bottom-left, top-right, bottom-right; the two triangles share the edge
  // between corners 1 and 2.
  for (int i : {0, 1, 2, 2, 1, 3}) writeVertex(*quad++, corners[i].x, corners[i].y, corners[i].u, corners[i].v, c);
}

void drawImage(const Image& image, float x, float y, float angle, float sx, float sy, float ox, float oy) {
  float co = std::cos(angle);
  float si = std::sin(angle);
  // Scales, then rotates about (ox, oy), given in unscaled image pixels, and puts that point at
  // (x, y). With angle 0, scale 2, ox = 8 and x = 100, the offset is 100 - 16 = 84, so a
  // 16-pixel-wide image spans 84 to 116.
  const float m[6] = {co * sx, si * sx, -si * sy, co * sy, x - ox * co * sx - oy * (-si * sy),
                      y - ox * si * sx - oy * co * sy};
  emitQuad(image.texture, float(image.width), float(image.height), m);
}

void drawImageAt(const Canvas& canvas, float x, float y) {
  const float m[6] = {1, 0, 0, 1, x, y};
  emitQuad(canvas.texture, float(canvas.width), float(canvas.height), m);
}

Screenshot captureScreen() {
  flush();
  Screenshot shot;
  shot.width = windowWidth;
  shot.height = windowHeight;
  size_t row = size_t(windowWidth) * 4;
  std::vector<uint8_t> raw(row * size_t(windowHeight));
  fn.glReadPixels(0, 0, windowWidth, windowHeight, RGBA, UNSIGNED_BYTE, raw.data());
  shot.pixels.resize(raw.size());
  for (int i = 0; i < windowHeight; i++) {
    // glReadPixels returns the bottom row first, so rows are copied in reverse: at height 3,
    // output row 0 comes from raw row 2.
    std::copy_n(raw.begin() + ptrdiff_t(row * size_t(windowHeight - 1 - i)), row, shot.pixels.begin() + ptrdiff_t(row * size_t(i)));
  }
  return shot;
}

FT_LibraryRec_* freetype() { return freetypeLibrary; }

// The view goes stale once the batch grows or is flushed.
std::span<const Vertex> pendingVertices() { return {vertexBatch.data(), batchCount}; }

uint64_t drawCallCount() { return drawCalls; }

}  // namespace lg
