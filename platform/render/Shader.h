#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

// GLSL program text plus how the renderer feeds and blends it. Sources are
// the bodies only: the renderer puts "#version 300 es" (or "#version 330
// core" on desktop GL) and the precision line in front, so one text serves
// both. Inputs: a_position 0, a_normal 1, a_uv 2, a_color 3, the instance's
// model matrix i_model0..3 at 4..7, its colour i_color 8 and specular colour
// i_spec 9; uniforms u_viewProj, u_texture, u_lightDir, u_lightColor,
// u_ambient, u_cameraPos, u_shininess. Each body is built in variants: the
// renderer defines TEXTURED when the material has a texture (u_texture is a
// white placeholder otherwise) and TWO_SIDED in the blended pass, where back
// faces are drawn, so a body can leave out work the variant does not need.
// A program that fails to build is logged once and drawn with the unlit
// colour program instead.
class Shader final : public Object {
 public:
  // How a shader's pixels meet the picture.
  enum class Blend { Opaque, Alpha, Additive };

  // A built-in shader: "Standard" (lit), "Unlit/Color", "Unlit/Texture",
  // "Particles/Additive", "Particles/Alpha Blended", "Sprites/Default".
  // An unknown name is logged once and gives "Standard".
  static std::shared_ptr<Shader> Find(std::string_view name);
  // A shader from source bodies.
  static std::shared_ptr<Shader> FromSource(std::string name, std::string vertexBody, std::string fragmentBody,
                                            Blend blend = Blend::Opaque);

  const std::string& name() const { return name_; }
  const std::string& vertexBody() const { return vertex_; }
  const std::string& fragmentBody() const { return fragment_; }
  Blend blend() const { return blend_; }
  // True for the shader that draws a failed program's objects (it never fails itself).
  bool isFallback() const { return fallback_; }
  // The unlit colour shader used when another one fails to build.
  static std::shared_ptr<Shader> Fallback();

 private:
  std::string vertex_, fragment_;
  Blend blend_ = Blend::Opaque;
  bool fallback_ = false;
};
