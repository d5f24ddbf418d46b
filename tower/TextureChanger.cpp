/*
 * Sets the texture once, in Awake, for everything sharing the material.
 */
#include "tower/TextureChanger.h"

#include "services/Debug.h"

void TextureChanger::Awake() {
  if (!mat) {
    Debug::LogWarning("TextureChanger on '" + name() + "': no material to texture");
    return;
  }
  mat->SetTexture("_Texture", texturte);
}
