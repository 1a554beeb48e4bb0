/*
 * Declares GL types, enum values and a table of function pointers without a system GL header. One
 * macro list drives the table twice: here it expands into the members of Functions, and in
 * lg::init it expands into one resolver call per member, so a function added to the list is both
 * declared and loaded. The pointers belong to the single global fn and start null, so calls
 * through them have to wait until init has run with a GL context current. The constants are plain
 * typed values that are passed straight to those calls.
 */
#pragma once
// The slice of OpenGL 3.3 core the drawing layer speaks: its types, the constants it
// passes and the 40 entry points, loaded by name. Nothing else in the program calls GL.

#include <cstddef>
#include <cstdint>

namespace lg::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLfloat = float;
using GLbitfield = unsigned int;
using GLboolean = unsigned char;
using GLchar = char;
using GLsizeiptr = std::ptrdiff_t;

// The values are fixed by the OpenGL specification and are part of its binary interface, so a
// changed digit still compiles but selects something else or raises a GL error at run time. The
// types follow the parameter each constant is passed to.
inline constexpr GLenum TEXTURE_2D = 0x0DE1;
inline constexpr GLenum TEXTURE0 = 0x84C0;
inline constexpr GLenum TEXTURE_MIN_FILTER = 0x2801;
inline constexpr GLenum TEXTURE_MAG_FILTER = 0x2800;
inline constexpr GLenum TEXTURE_WRAP_S = 0x2802;
inline constexpr GLenum TEXTURE_WRAP_T = 0x2803;
// Signed, unlike its neighbours, because glTexParameteri takes the parameter's value as a GLint;
// the same goes for CLAMP_TO_EDGE.
inline constexpr GLint LINEAR = 0x2601;
inline constexpr GLint CLAMP_TO_EDGE = 0x812F;
// The format the texture is stored in, which glTexImage2D takes as a GLint, while RGBA below
// describes the layout of the pixels handed over and is a GLenum.
inline constexpr GLint RGBA8 = 0x8058;
inline constexpr GLenum RGBA = 0x1908;
inline constexpr GLenum UNSIGNED_BYTE = 0x1401;
inline constexpr GLenum FLOAT = 0x1406;
inline constexpr GLenum ARRAY_BUFFER = 0x8892;
inline constexpr GLenum STREAM_DRAW = 0x88E0;
inline constexpr GLenum TRIANGLES = 0x0004;
inline constexpr GLenum FRAMEBUFFER = 0x8D40;
inline constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0;
// A bit for glClear's mask, not an enum value, so it can be combined with other such bits by or.
inline constexpr GLbitfield COLOR_BUFFER_BIT = 0x4000;
inline constexpr GLenum VERTEX_SHADER = 0x8B31;
inline constexpr GLenum FRAGMENT_SHADER = 0x8B30;
inline constexpr GLenum COMPILE_STATUS = 0x8B81;
// Alignment in bytes of the start of each pixel row in client memory: UNPACK for uploads, PACK for
// reads back.
inline constexpr GLenum UNPACK_ALIGNMENT = 0x0CF5;
inline constexpr GLenum PACK_ALIGNMENT = 0x0D05;
inline constexpr GLenum DEPTH_TEST = 0x0B71;
inline constexpr GLenum CULL_FACE = 0x0B44;
inline constexpr GLenum BLEND = 0x0BE2;
inline constexpr GLenum FUNC_ADD = 0x8006;
// ZERO and ONE are blend factors: ZERO drops its side of the blend sum and ONE keeps it unscaled.
inline constexpr GLenum ZERO = 0;
inline constexpr GLenum ONE = 1;
inline constexpr GLenum SRC_ALPHA = 0x0302;
inline constexpr GLenum ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLenum DST_COLOR = 0x0306;
// The trailing underscore keeps these apart from the FALSE and TRUE macros that some platform
// headers define, which would otherwise rewrite the declarations.
inline constexpr GLboolean FALSE_ = 0;
inline constexpr GLboolean TRUE_ = 1;

// Name, return type and parameters of every entry point, in the order they are loaded.
#define LG_GL_FUNCTIONS(X)                                                                      \
  X(glActiveTexture, void, (GLenum))                                                            \
  X(glAttachShader, void, (GLuint, GLuint))                                                     \
  X(glBindBuffer, void, (GLenum, GLuint))                                                       \
  X(glBindFramebuffer, void, (GLenum, GLuint))                                                  \
  X(glBindTexture, void, (GLenum, GLuint))                                                      \
  X(glBindVertexArray, void, (GLuint))                                                          \
  X(glBlendEquation, void, (GLenum))                                                            \
  X(glBlendFuncSeparate, void, (GLenum, GLenum, GLenum, GLenum))                                \
  X(glBufferData, void, (GLenum, GLsizeiptr, const void*, GLenum))                              \
  X(glClear, void, (GLbitfield))                                                                \
  X(glClearColor, void, (GLfloat, GLfloat, GLfloat, GLfloat))                                   \
  X(glCompileShader, void, (GLuint))                                                            \
  X(glCreateProgram, GLuint, ())                                                                \
  X(glCreateShader, GLuint, (GLenum))                                                           \
  X(glDeleteFramebuffers, void, (GLsizei, const GLuint*))                                       \
  X(glDeleteTextures, void, (GLsizei, const GLuint*))                                           \
  X(glDisable, void, (GLenum))                                                                  \
  X(glDrawArrays, void, (GLenum, GLint, GLsizei))                                               \
  X(glEnable, void, (GLenum))                                                                   \
  X(glEnableVertexAttribArray, void, (GLuint))                                                  \
  X(glFramebufferTexture2D, void, (GLenum, GLenum, GLenum, GLuint, GLint))                      \
  X(glGenBuffers, void, (GLsizei, GLuint*))                                                     \
  X(glGenFramebuffers, void, (GLsizei, GLuint*))                                                \
  X(glGenTextures, void, (GLsizei, GLuint*))                                                    \
  X(glGenVertexArrays, void, (GLsizei, GLuint*))                                                \
  X(glGetShaderInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                             \
  X(glGetShaderiv, void, (GLuint, GLenum, GLint*))                                              \
  X(glGetUniformLocation, GLint, (GLuint, const GLchar*))                                       \
  X(glLinkProgram, void, (GLuint))                                                              \
  X(glPixelStorei, void, (GLenum, GLint))                                                       \
  X(glReadPixels, void, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                \
  X(glShaderSource, void, (GLuint, GLsizei, const GLchar* const*, const GLint*))                \
  X(glTexImage2D, void, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)) \
  X(glTexParameteri, void, (GLenum, GLenum, GLint))                                             \
  X(glTexSubImage2D, void, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)) \
  X(glUniform1i, void, (GLint, GLint))                                                          \
  X(glUniformMatrix4fv, void, (GLint, GLsizei, GLboolean, const GLfloat*))                      \
  X(glUseProgram, void, (GLuint))                                                               \
  X(glVertexAttribPointer, void, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))      \
  X(glViewport, void, (GLint, GLint, GLsizei, GLsizei))

// One pointer per entry of the list, with the exact signature given there; init casts the
// resolver's untyped result to that same signature, so a wrong parameter list would go unnoticed
// until the call.
struct Functions {
// For example, the glClear entry becomes `void(*glClear) (GLbitfield) = nullptr;`, which is then
// called as fn.glClear(mask).
#define LG_GL_MEMBER(name, ret, params) ret(*name) params = nullptr;
  LG_GL_FUNCTIONS(LG_GL_MEMBER)
#undef LG_GL_MEMBER
};

// Filled by lg::init; the resolver's null results are stored as they come.
extern Functions fn;

}  // namespace lg::gl
