/*
 * Turns a vertex and a fragment source into a linked GL program. The fragment stage is compiled
 * only once the vertex stage has succeeded, and a compile or link failure appends the driver's
 * text to the caller's log and yields 0, with the failed objects deleted.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

namespace {
GLuint Compile(GLenum type, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    log += buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

unsigned GlProgram::Link(const std::string& vertex, const std::string& fragment, std::string& log,
                         const std::vector<const char*>& attributes) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
  GLuint prog = 0;
  if (vs && fs) {
    prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    for (GLuint i = 0; i < attributes.size(); ++i) glBindAttribLocation(prog, i, attributes[i]);
    glLinkProgram(prog);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buf[2048] = {};
      glGetProgramInfoLog(prog, sizeof buf - 1, nullptr, buf);
      log += buf;
      glDeleteProgram(prog);
      prog = 0;
    }
  }
  // A linked program runs without its shader objects; while still attached they are only marked,
  // and are freed along with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return prog;
}
