#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

// A shader with named colour, float and texture properties. Renderers share
// materials: a change to a shared material shows on every object that uses it
// in the next frame; Renderer::material() gives an object its own copy.
class Material final : public Object {
 public:
  // A material of the shader (Standard when none), "_Color" white, "_SpecColor" dark grey, "_Shininess" 0.3.
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  // A material of the shader with "_Color" set.
  Material(std::shared_ptr<Shader> shader, const Color& color);
  // A copy is a new material with the same shader and properties.
  Material(const Material& other) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // Changes the shader (null keeps Standard) and takes its blend mode.
  void SetShader(std::shared_ptr<Shader> shader);
  // How the material blends; starts as its shader's.
  Shader::Blend blend() const { return blend_; }
  void SetBlend(Shader::Blend b) { blend_ = b; }

  // The main colour "_Color".
  Color color() const { return color_; }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  // A colour property; missing ones read as black, as in game engines.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  // A texture property (null when unset).
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> t);
  // The main texture "_Texture" (also reachable as "_MainTex").
  const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_Texture", std::move(t)); }
  // True when the material has a colour, float or texture of that name.
  bool HasProperty(std::string_view property) const;
  // Takes every property of another material (the shader stays).
  void CopyPropertiesFromMaterial(const Material& other);

  // Renderer: the specular colour and exponent it feeds the lit shader.
  Color specColor() const { return specColor_; }
  float shininessExponent() const;

 private:
  static bool IsMainTexture(std::string_view p) { return p == "_Texture" || p == "_MainTex"; }
  std::shared_ptr<Shader> shader_;
  Shader::Blend blend_ = Shader::Blend::Opaque;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
  // Copies of the properties the renderer reads for every draw, to skip lookups.
  Color color_{1};
  Color specColor_{0.2f, 0.2f, 0.2f, 1};
  std::shared_ptr<Texture2D> mainTexture_;
  float shininess_ = 0.3f;
};
