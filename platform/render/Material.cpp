/*
 * Holds a shader's property values in maps by name, and mirrors the few that are read for every
 * draw in plain fields. The setters write both places, so the fields stay in step with the maps.
 * The main texture is the exception: it lives only in its field, which both of its names reach.
 */
#include "platform/render/Material.h"

#include <algorithm>

Material::Material(std::shared_ptr<Shader> shader) {
  SetShader(std::move(shader));
  SetColor("_Color", Colors::white);
  SetColor("_SpecColor", Color(0.2f, 0.2f, 0.2f, 1));
  SetFloat("_Shininess", 0.3f);
}

Material::Material(std::shared_ptr<Shader> shader, const Color& color) : Material(std::move(shader)) {
  SetColor(color);
}

// Overwrites the blend mode with the shader's, so a SetBlend meant to last has to come after this
// call.
void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = shader ? std::move(shader) : Shader::Find("Standard");
  blend_ = shader_->blend();
}

// The fallback has alpha 0 as well, so a missing colour is transparent black.
Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

void Material::SetColor(std::string_view property, const Color& c) {
  auto it = colors_.find(property);
  // The lookup works on the string_view directly; a key string is built only when the property is
  // new.
  if (it == colors_.end()) it = colors_.emplace(std::string(property), c).first;
  it->second = c;
  if (property == "_Color") color_ = c;
  if (property == "_SpecColor") specColor_ = c;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end()) it = floats_.emplace(std::string(property), v).first;
  it->second = v;
  if (property == "_Shininess") shininess_ = v;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  if (IsMainTexture(property)) return mainTexture_;
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> t) {
  if (IsMainTexture(property)) {
    mainTexture_ = std::move(t);
    return;
  }
  textures_[std::string(property)] = std::move(t);
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.count(property) || floats_.count(property) || textures_.count(property) ||
         (IsMainTexture(property) && mainTexture_);
}

// The cached fields have to be copied along with the maps, or draws would go on using the old
// values. The blend mode stays as it was, and textures are shared rather than duplicated.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  color_ = other.color_;
  specColor_ = other.specColor_;
  mainTexture_ = other.mainTexture_;
  shininess_ = other.shininess_;
}

// The default 0.3 gives 0.3 * 128 = 38.4; the lower clamp turns 0 into 1.28, so the exponent never
// reaches zero.
float Material::shininessExponent() const {
  // The legacy 0..1 shininess scale: 1 is a tight highlight of exponent 128.
  return std::clamp(shininess_, 0.01f, 1.0f) * 128.0f;
}
