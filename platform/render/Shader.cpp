#include "platform/render/Shader.h"

#include <map>

#include "platform/core/Log.h"

namespace {
const char* kVertex = R"(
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
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_spec;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix is the inverse transpose up to scale: right for non-uniform scale.
  mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  v_worldPos = world.xyz;
  v_normal = normalMatrix * a_normal * handedness;
  v_uv = a_uv;
  v_color = a_color * i_color;
  v_spec = i_spec;
  gl_Position = u_viewProj * world;
}
)";

const char* kLitFragment = R"(
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform float u_shininess;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_spec;
out vec4 fragColor;
void main() {
  vec4 base = texture(u_texture, v_uv) * v_color;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -u_lightDir;
  float diffuse = max(dot(n, l), 0.0);
  vec3 h = normalize(l + normalize(u_cameraPos - v_worldPos));
  float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), u_shininess) : 0.0;
  vec3 rgb = base.rgb * (u_ambient + u_lightColor * diffuse) + v_spec.rgb * u_lightColor * specular;
  fragColor = vec4(rgb, base.a);
}
)";

const char* kUnlitFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
  fragColor = texture(u_texture, v_uv) * v_color;
}
)";

std::shared_ptr<Shader> Make(const char* name, const char* fragment, Shader::Blend blend) {
  return Shader::FromSource(name, kVertex, fragment, blend);
}

const std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Builtins() {
  static const std::map<std::string, std::shared_ptr<Shader>, std::less<>> all = {
      {"Standard", Make("Standard", kLitFragment, Shader::Blend::Opaque)},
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
