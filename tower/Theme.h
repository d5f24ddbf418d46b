#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "tower/ThemeType.h"

// One theme's content, set in the scene: its scenery and effect templates,
// the materials level construction puts on the tower, and its ambient light.
// An absent template or material means "leave what is there".
class Theme : public ComponentOf<Theme> {
 public:
  // The ambient light the theme asks for: m_ThemeLight unless it is exactly (0, 0, 0, 0).
  Color AmbientLight() const;
  void DeclareReferences(References& refs) override;

  ThemeType m_ThemeType = ThemeType::Defualt;
  // Scenery template created under the background parent.
  Ref<GameObject> m_BackGround;
  // Effects template created under the effect parent.
  Ref<GameObject> m_Effect;
  // Column material.
  std::shared_ptr<Material> m_ClinderMat;
  // Platform, third platform ("chenshi" pieces) and hazard materials.
  std::shared_ptr<Material> m_Panzi;
  std::shared_ptr<Material> x_Panzi;
  std::shared_ptr<Material> m_DiePanzi;
  Color m_baseLight{0, 0, 0, 0};
  Color m_ThemeLight{0, 0, 0, 0};
};
