/*
 * Uploads a frame's whole vertex and index lists once, then walks the batches in order, setting
 * scissor, program and texture before drawing each index range. The constructor builds the
 * programs, buffers and vertex layout that Draw relies on; if a program fails it stops there, and
 * Draw then does nothing. Textures and glyph pages are uploaded as Draw meets them, and again only
 * when their version number has changed. The frame counter stamps texture use, and a periodic
 * sweep frees textures left idle.
 */
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace {
// Maps pixels to clip space: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and 1. Both y
// axes point up, so nothing is flipped.
const char* kVertex = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per colour mode, so a pixel pays for no texture it does not
// show: on a software GL every instruction of a shader runs for every pixel,
// branches included.
const char* kFragments[3] = {
    // UiDrawList::kTextured
    R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)",
    // UiDrawList::kGlyph
    R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r); }
)",
    // UiDrawList::kSolid
    R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)"};

bool ContextCurrent() {
  // Either back end may own the context; after it is gone neither reports one.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext()) return true;
  // epoxy_has_egl is asked first because eglGetCurrentContext can only be resolved where an EGL
  // library loads.
  return epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT;
}

// Acts on the texture currently bound, so bind first. GL's default minifying filter wants mipmaps,
// and a texture with only level 0 would then be incomplete; both filters used here do without
// them.
void Filter(bool linear) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

UiRenderer::UiRenderer() {
  const std::string header =
      epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
  for (int mode = 0; mode < kModes; ++mode) {
    std::string log;
    const unsigned p = GlProgram::Link(header + kVertex, header + kFragments[mode], log, {"a_pos", "a_uv", "a_color"});
    if (!p) {
      Log::Error("the UI shader does not build; the UI is not drawn: " + log);
      // One failed program discards all of them: clearing programs_[0] as well makes ok() false
      // even when only a later mode failed.
      for (unsigned& built : programs_) {
        if (built) glDeleteProgram(built);
        built = 0;
      }
      return;
    }
    programs_[mode] = p;
    screenLocs_[mode] = glGetUniformLocation(p, "u_screen");
    glUseProgram(p);
    // The sampler unit is stored in the program, so setting it once is enough. The solid program
    // has no u_texture; its location is -1, which glUniform1i ignores.
    glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
  }
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The bound vertex array records this index buffer, so binding vao_ in Draw brings it back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  using V = UiDrawList::Vertex;
  const auto stride = static_cast<GLsizei>(sizeof(V));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0..1: 255 reaches the shader as 1.0 and 51 as 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(V, color)));
  glBindVertexArray(0);

  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint32_t px = 0xffffffffu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
  Filter(false);
  glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
  if (!ContextCurrent()) return;
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& t : glyphPages_) glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  for (unsigned p : programs_)
    if (p) glDeleteProgram(p);
}

// Draw ignores the returned name and counts on the binding made here. Pixels and filter mode are
// read together, only when the version differs from the one last uploaded.
unsigned UiRenderer::TextureFor(const Texture2D* texture) {
  if (!texture) return white_;
  GpuTexture& t = textures_[texture->GetInstanceID()];
  t.lastUsed = frame_;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (t.version != texture->version()) {
    t.version = texture->version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    Filter(texture->filterMode() == Texture2D::FilterMode::Bilinear);
  }
  return t.id;
}

unsigned UiRenderer::GlyphPage(int page) {
  const GlyphAtlas& atlas = Font::atlas();
  if (page < 0 || page >= atlas.pageCount()) return white_;
  // Must come before the reference below is taken, since growing may move the entries. Asking for
  // page 2 first makes three entries; 0 and 1 get no GL texture until they are drawn.
  if (static_cast<int>(glyphPages_.size()) <= page) glyphPages_.resize(std::size_t(page) + 1);
  GpuTexture& t = glyphPages_[std::size_t(page)];
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (t.version != atlas.version(page)) {
    t.version = atlas.version(page);
    // Rows are one byte per pixel without padding; the default alignment of 4 would misread widths
    // that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels(page).data());
    Filter(true);
  }
  return t.id;
}

// frame_ advances even when nothing is drawn, so textures age through empty frames. Depth test,
// culling and blending are restored at the end; the viewport and blend function stay as set here,
// and the scissor test ends off.
void UiRenderer::Draw(const UiDrawList& list, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  if (!ok() || list.indices().empty() || width <= 0 || height <= 0) return;
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array, so the
  // upload needs it set.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UiDrawList::Vertex)), list.vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(std::uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  int bound = -1;
  for (const UiDrawList::Batch& b : list.batches()) {
    if (b.indexCount == 0) continue;
    if (b.clipped) {
      if (b.clip.width <= 0 || b.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      // The origin is cut down and the size rounded up to whole pixels: x 10.6 becomes 10, width
      // 20.2 becomes 21.
      glScissor(int(b.clip.x), int(b.clip.y), int(b.clip.width + 0.999f), int(b.clip.height + 0.999f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const int mode = std::clamp(static_cast<int>(b.mode), 0, kModes - 1);
    // Uniforms belong to a program, so u_screen is set at each switch; bound starts at -1 to force
    // the first one.
    if (mode != bound) {
      bound = mode;
      glUseProgram(programs_[mode]);
      glUniform2f(screenLocs_[mode], float(width), float(height));
    }
    if (b.mode == UiDrawList::kTextured) TextureFor(b.texture);
    if (b.mode == UiDrawList::kGlyph) GlyphPage(b.glyphPage);
    // The offset is in bytes: firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(b.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  // Textures of sprites nobody drew for a while are let go.
  if (frame_ % 600 == 0)
    std::erase_if(textures_, [this](auto& e) {
      // A texture last drawn in frame 601 is 599 frames old at the sweep of frame 1200 and stays;
      // the one at 1800 frees it.
      if (frame_ - e.second.lastUsed < 600) return false;
      glDeleteTextures(1, &e.second.id);
      return true;
    });
}
