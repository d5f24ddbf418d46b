#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace {
const char* kVertex = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_shape;
in vec3 a_params;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
out vec3 v_params;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  v_params = a_params;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded corners and soft edges come from the distance to the rectangle,
// so plain panels need no sprite and stay smooth at every size.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
in vec3 v_params;
uniform sampler2D u_texture;
uniform sampler2D u_glyphs;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (v_params.z < 0.5) {
    c *= texture(u_texture, v_uv);
  } else if (v_params.z < 1.5) {
    c.a *= texture(u_glyphs, v_uv).r;
  }
  float radius = min(v_params.x, min(v_shape.z, v_shape.w));
  float soft = v_params.y;
  if (radius > 0.0 || soft > 0.0) {
    vec2 q = abs(v_shape.xy) - v_shape.zw + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    // Soft edges fade out by the rectangle's edge; hard ones get one pixel of smoothing.
    c.a *= soft > 0.0 ? clamp(-d / soft, 0.0, 1.0) : clamp(0.5 - d, 0.0, 1.0);
  }
  o_color = c;
}
)";

bool ContextCurrent() {
  // Either back end may own the context; after it is gone neither reports one.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext()) return true;
  return epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT;
}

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
  std::string log;
  program_ =
      GlProgram::Link(header + kVertex, header + kFragment, log, {"a_pos", "a_uv", "a_color", "a_shape", "a_params"});
  if (!program_) Log::Error("the UI shader does not build; the UI is not drawn: " + log);
  if (!program_) return;
  screenLoc_ = glGetUniformLocation(program_, "u_screen");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  glUniform1i(glGetUniformLocation(program_, "u_glyphs"), 1);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  using V = UiDrawList::Vertex;
  const auto stride = static_cast<GLsizei>(sizeof(V));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(V, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, shape)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, params)));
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
  if (program_) glDeleteProgram(program_);
}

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
  if (static_cast<int>(glyphPages_.size()) <= page) glyphPages_.resize(std::size_t(page) + 1);
  GpuTexture& t = glyphPages_[std::size_t(page)];
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (t.version != atlas.version(page)) {
    t.version = atlas.version(page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels(page).data());
    Filter(true);
  }
  return t.id;
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  if (!program_ || list.indices().empty() || width <= 0 || height <= 0) return;
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenLoc_, float(width), float(height));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UiDrawList::Vertex)), list.vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(std::uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  for (const UiDrawList::Batch& b : list.batches()) {
    if (b.indexCount == 0) continue;
    if (b.clipped) {
      if (b.clip.width <= 0 || b.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(b.clip.x), int(b.clip.y), int(b.clip.width + 0.999f), int(b.clip.height + 0.999f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    TextureFor(b.texture);
    glActiveTexture(GL_TEXTURE1);
    GlyphPage(b.glyphPage);
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(b.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  // Textures of sprites nobody drew for a while are let go.
  if (frame_ % 600 == 0)
    std::erase_if(textures_, [this](auto& e) {
      if (frame_ - e.second.lastUsed < 600) return false;
      glDeleteTextures(1, &e.second.id);
      return true;
    });
}
