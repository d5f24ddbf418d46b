#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

class ChangeThemes;

// Chooses the level's colour scheme and theme from the level tables and
// copies one palette entry onto the shared materials of ball, platforms,
// column, hazards and background, so everything drawn with them changes at
// once. The ball controller holds it as colorSchemen.
class colorManager : public ComponentOf<colorManager> {
 public:
  // Palette entries every list needs: the tables produce indexes 0 to 9.
  static constexpr int kPaletteSize = 10;

  void Awake() override;
  void DeclareReferences(References& refs) override;

  // Re-chooses theme and colours for the current mode (a start from the menu).
  void ChangeThemes();
  // Copies mat's "_Color" and "_SpecColor" into matRef (either absent: nothing).
  static void ChangeColor(Material* matRef, const Material* mat);
  // Next ball colour step: shift += 1, the palette again, the spot in the ball's specular colour.
  void ChangeColor();
  // Blends matRef between mat and matTo by how far down the tower the ball is.
  void ChangeColorsLerped(Material* matRef, const Material* mat, const Material* matTo, int currentPlayformId);
  // Glow colours on (power-up) and off.
  void HuiseOn();
  void HuiseOff();
  // Copies palette entry color onto every shared material.
  void ApplyPalette();

  int color = 0;
  int shift = 0;
  bool isGlowing = false;
  std::shared_ptr<Material> mcRef;
  std::vector<std::shared_ptr<Material>> mcC;
  std::shared_ptr<Material> mcRefTransp;
  std::shared_ptr<Material> mcRefSuper;
  std::shared_ptr<Material> platformRef;
  std::vector<std::shared_ptr<Material>> platform;
  std::shared_ptr<Material> baseCylinderRef;
  std::vector<std::shared_ptr<Material>> baseCylinder;
  std::shared_ptr<Material> badassRef;
  std::vector<std::shared_ptr<Material>> BadassRefList;
  std::shared_ptr<Material> backgroundRef;
  std::vector<std::shared_ptr<Material>> background;
  std::shared_ptr<Material> trailRef;
  std::shared_ptr<Material> trailGlobal;
  Ref<SpriteRenderer> spot;

 private:
  ::ChangeThemes* Themes() const;
  void ChooseColor(int row);
  void TrailsFollowBall();
  const Material* Entry(const std::vector<std::shared_ptr<Material>>& list, int index, std::string_view name);
};
