#include "platform/render/EdgeFilter.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"

namespace {
// Ends are shared by the edges that meet there, so the line's direction is
// not a vertex's to carry: the pixels read it from how their interpolated
// position changes along the line. The depth comes a hair towards the eye, so
// the line is not hidden by the very surface whose edge it is.
const char* kVertex = R"(
in vec3 a_at;
uniform vec2 u_screen;
out vec2 v_at;
void main() {
  v_at = a_at.xy;
  gl_Position = vec4(a_at.xy / u_screen * 2.0 - 1.0, a_at.z * 2.0 - 1.0 - 2.5e-4, 1.0);
}
)";

// v_at is a point of the line near the pixel, and its change from pixel to
// pixel runs along the line. The line meets the pixel's row (or column, for a
// steep line) t from its centre; with |t| < 1/2 the far side covers 1/2 - |t|
// of the pixel, and reading the picture that far towards the neighbour across
// the line blends the two by exactly that share.
const char* kFragment = R"(
uniform sampler2D u_frame;
uniform vec2 u_texel;
in vec2 v_at;
out vec4 o_color;
void main() {
  vec2 p = gl_FragCoord.xy;
  vec2 gx = dFdx(v_at), gy = dFdy(v_at);
  vec2 d = dot(gx, gx) >= dot(gy, gy) ? gx : gy;
  float t = 1.0;
  vec2 across = vec2(0.0, 1.0);
  if (abs(d.x) >= abs(d.y) && abs(d.x) > 1e-6) {
    t = v_at.y + (p.x - v_at.x) * d.y / d.x - p.y;
  } else if (abs(d.y) > 1e-6) {
    t = v_at.x + (p.y - v_at.y) * d.x / d.y - p.x;
    across = vec2(1.0, 0.0);
  }
  float shift = abs(t) < 0.5 ? sign(t) * 0.5 - t : 0.0;
  o_color = vec4(texture(u_frame, (p + across * shift) * u_texel).rgb, 1.0);
}
)";
}  // namespace

EdgeFilter::EdgeFilter() {
  // Pixel positions over 1280 rows need more than a half float's precision.
  const std::string header =
      epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  std::string log;
  program_ = GlProgram::Link(header + kVertex, header + kFragment, log, {"a_at"});
  if (!program_) {
    Log::Error("the edge filter does not build; edges are drawn unsmoothed: " + log);
    return;
  }
  texelLoc_ = glGetUniformLocation(program_, "u_texel");
  screenLoc_ = glGetUniformLocation(program_, "u_screen");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_frame"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

EdgeFilter::~EdgeFilter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void EdgeFilter::Apply(unsigned texture, int width, int height, const std::vector<glm::vec3>& points,
                       const std::vector<std::uint32_t>& lines) {
  if (!program_ || lines.size() < 2 || width <= 0 || height <= 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glUseProgram(program_);
  glUniform2f(texelLoc_, 1.0f / float(width), 1.0f / float(height));
  glUniform2f(screenLoc_, float(width), float(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(points.size() * sizeof(glm::vec3)), points.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(std::uint32_t)), lines.data(), GL_STREAM_DRAW);
  glDrawElements(GL_LINES, GLsizei(lines.size() / 2 * 2), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}
