#include "platform/render/EdgeFilter.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"

// One end of an edge line, with the other end, so either can carry the line's equation.
struct EdgeFilter::End {
  glm::vec3 at;
  glm::vec2 other;
};

namespace {
// The line's equation goes to the pixels as flat values: the distance, along
// the axis the line runs across, from a pixel's centre to the line. Its depth
// comes a hair towards the eye, so it is not hidden by the very surface whose
// edge it is.
const char* kVertex = R"(
in vec3 a_at;
in vec2 a_other;
uniform vec2 u_screen;
flat out vec3 v_line;
flat out vec2 v_across;
void main() {
  vec2 d = a_other - a_at.xy;
  if (abs(d.x) >= abs(d.y)) {
    float slope = d.y / d.x;
    v_line = vec3(slope, -1.0, a_at.y - slope * a_at.x);
    v_across = vec2(0.0, 1.0);
  } else {
    float slope = d.x / d.y;
    v_line = vec3(-1.0, slope, a_at.x - slope * a_at.y);
    v_across = vec2(1.0, 0.0);
  }
  gl_Position = vec4(a_at.xy / u_screen * 2.0 - 1.0, a_at.z * 2.0 - 1.0 - 2.5e-4, 1.0);
}
)";

// A pixel whose centre lies t from the edge (|t| < 1/2) is covered by the far
// side over 1/2 - |t| of its width; reading the picture that far towards the
// neighbour across the edge blends the two by exactly that share.
const char* kFragment = R"(
uniform sampler2D u_frame;
uniform vec2 u_texel;
flat in vec3 v_line;
flat in vec2 v_across;
out vec4 o_color;
void main() {
  vec2 p = gl_FragCoord.xy;
  float t = dot(v_line.xy, p) + v_line.z;
  float shift = abs(t) < 0.5 ? sign(t) * 0.5 - t : 0.0;
  o_color = vec4(texture(u_frame, (p + v_across * shift) * u_texel).rgb, 1.0);
}
)";
}  // namespace

EdgeFilter::EdgeFilter() {
  // Pixel positions over 1280 rows need more than a half float's precision.
  const std::string header =
      epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  std::string log;
  program_ = GlProgram::Link(header + kVertex, header + kFragment, log, {"a_at", "a_other"});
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
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(End), reinterpret_cast<void*>(offsetof(End, at)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(End), reinterpret_cast<void*>(offsetof(End, other)));
  glBindVertexArray(0);
}

EdgeFilter::~EdgeFilter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void EdgeFilter::Apply(unsigned texture, int width, int height, const std::vector<glm::vec3>& edges) {
  if (!program_ || edges.size() < 2 || width <= 0 || height <= 0) return;
  ends_.clear();
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
    ends_.push_back({edges[i], glm::vec2(edges[i + 1])});
    ends_.push_back({edges[i + 1], glm::vec2(edges[i])});
  }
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
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ends_.size() * sizeof(End)), ends_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, GLsizei(ends_.size()));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}
