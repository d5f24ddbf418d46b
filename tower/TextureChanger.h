#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

// Puts a texture on a shared material when created, so a scene can reskin a
// material that other objects also draw with.
class TextureChanger : public ComponentOf<TextureChanger> {
 public:
  void Awake() override;

  std::shared_ptr<Material> mat;
  std::shared_ptr<Texture2D> texturte;
};
