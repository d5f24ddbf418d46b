#include "platform/render/Shader.h"

#include <map>

#include "platform/core/Log.h"

namespace {
// Every vertex stream and per-instance attribute the renderer feeds, at its
// fixed location; a program that leaves one unused simply drops it.
const char* kAttributes = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_spec;
uniform mat4 u_viewProj;
)";

// The renderer defines TEXTURED when the material has a texture and
// TWO_SIDED when back faces are drawn (the blended pass): on a software GL
// every fragment instruction and every varying (set up per triangle,
// interpolated per pixel) is CPU time, so a fetch of the white placeholder or
// an unused varying costs a visible share of the frame.
const char* kVertexBody = R"(
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_color;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
#ifdef TEXTURED
  v_uv = a_uv;
#endif
  v_color = a_color * i_color;
  gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

const char* kUnlitFragment = R"(
#ifdef TEXTURED
uniform sampler2D u_texture;
in vec2 v_uv;
#endif
in vec4 v_color;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = texture(u_texture, v_uv) * v_color;
#else
  fragColor = v_color;
#endif
}
)";

// Diffuse light is worked out per vertex (the pieces have smooth normals, so
// it looks the same as per pixel); the highlight stays per pixel, because on
// a narrow bevel it peaks between the vertices. Schlick's rational form
// x / (s - s·x + x) stands in for pow(x, s): the same lobe for a division,
// where a software GL spends two transcendental series on pow.
const char* kLitVertexBody = R"(
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_diffuse;
out vec3 v_normal;
out vec3 v_half;
flat out vec3 v_specColor;
#ifdef TWO_SIDED
out vec3 v_diffuseBack;
#endif
vec3 Diffuse(vec3 n, vec3 l, vec3 base) { return base * (u_ambient + u_lightColor * max(dot(n, l), 0.0)); }
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix is the inverse transpose up to scale: right for non-uniform scale.
  mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(normalMatrix * a_normal * handedness);
  vec3 l = -u_lightDir;
  vec4 base = a_color * i_color;
#ifdef TEXTURED
  v_uv = a_uv;
#endif
  v_diffuse = vec4(Diffuse(n, l, base.rgb), base.a);
#ifdef TWO_SIDED
  v_diffuseBack = Diffuse(-n, l, base.rgb);
#endif
  v_normal = n;
  v_half = normalize(l + normalize(u_cameraPos - world.xyz));
  v_specColor = i_spec.rgb * u_lightColor;
  gl_Position = u_viewProj * world;
}
)";

const char* kLitFragment = R"(
uniform vec3 u_lightDir;
uniform float u_shininess;
#ifdef TEXTURED
uniform sampler2D u_texture;
in vec2 v_uv;
#endif
in vec4 v_diffuse;
in vec3 v_normal;
in vec3 v_half;
flat in vec3 v_specColor;
#ifdef TWO_SIDED
in vec3 v_diffuseBack;
#endif
out vec4 fragColor;
void main() {
  vec3 n = normalize(v_normal);
  vec4 lit = v_diffuse;
#ifdef TWO_SIDED
  if (!gl_FrontFacing) {
    n = -n;
    lit.rgb = v_diffuseBack;
  }
#endif
  // The half vector is normalized per vertex; across one face it hardly turns.
  float x = max(dot(n, v_half), 0.0);
  float specular = dot(n, u_lightDir) < 0.0 ? x / (u_shininess - u_shininess * x + x) : 0.0;
#ifdef TEXTURED
  vec4 t = texture(u_texture, v_uv);
  // The texture tints the diffuse light only; the highlight keeps the specular colour.
  fragColor = vec4(t.rgb * lit.rgb + v_specColor * specular, t.a * lit.a);
#else
  fragColor = vec4(lit.rgb + v_specColor * specular, lit.a);
#endif
}
)";

std::shared_ptr<Shader> Make(const char* name, const char* vertexBody, const char* fragment, Shader::Blend blend) {
  return Shader::FromSource(name, std::string(kAttributes) + vertexBody, fragment, blend);
}

std::shared_ptr<Shader> Make(const char* name, const char* fragment, Shader::Blend blend) {
  return Make(name, kVertexBody, fragment, blend);
}

const std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Builtins() {
  static const std::map<std::string, std::shared_ptr<Shader>, std::less<>> all = {
      {"Standard", Make("Standard", kLitVertexBody, kLitFragment, Shader::Blend::Opaque)},
      {"Unlit/Color", Make("Unlit/Color", kUnlitFragment, Shader::Blend::Opaque)},
      {"Unlit/Texture", Make("Unlit/Texture", kUnlitFragment, Shader::Blend::Opaque)},
      {"Particles/Additive", Make("Particles/Additive", kUnlitFragment, Shader::Blend::Additive)},
      {"Particles/Alpha Blended", Make("Particles/Alpha Blended", kUnlitFragment, Shader::Blend::Alpha)},
      {"Sprites/Default", Make("Sprites/Default", kUnlitFragment, Shader::Blend::Alpha)},
  };
  return all;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  const auto& all = Builtins();
  auto it = all.find(name);
  if (it != all.end()) return it->second;
  Log::WarningOnce("shader:" + std::string(name), "no shader '" + std::string(name) + "'; using Standard");
  return all.find("Standard")->second;
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string vertexBody, std::string fragmentBody,
                                           Blend blend) {
  auto s = std::make_shared<Shader>();
  s->name_ = std::move(name);
  s->vertex_ = std::move(vertexBody);
  s->fragment_ = std::move(fragmentBody);
  s->blend_ = blend;
  return s;
}

std::shared_ptr<Shader> Shader::Fallback() {
  static const std::shared_ptr<Shader> fallback = [] {
    auto s = Make("Fallback/Unlit", kUnlitFragment, Blend::Opaque);
    s->fallback_ = true;
    return s;
  }();
  return fallback;
}
