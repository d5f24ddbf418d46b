#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "tower/Theme.h"

// Switches the scene to a theme: scenery, effects, ambient light, the ball's
// break style, and the current Theme that level construction and the ball
// read. Lives on the scene object "colorScheme" next to the colorManager.
class ChangeThemes : public ComponentOf<ChangeThemes> {
 public:
  // Entries m_Themes must hold: theme indexes run 0 to 15.
  static constexpr int kThemeCount = 16;
  // Name of the scene object it lives on; readers find the current theme by it.
  static constexpr const char* kObjectName = "colorScheme";

  // The current theme of the scene's "colorScheme" object, or null.
  static Theme* m_chooseTheme();
  // i when i ≤ 15, else i mod 15.
  static int getLevelType(int i);
  // Break style of a theme index: 1 for 1 to 4, 2 for 11 to 14 and multiples of 5, else 0.
  static int BreakStyleOf(int index);

  // Switches to theme index (gameType < 1) or to the boss theme (gameType ≥ 1);
  // the index also gives the ball controller's break style (isGlass).
  void change(int gameType, int index);

  void DeclareReferences(References& refs) override;

  // Parents of the created scenery and effects.
  Ref<GameObject> m_BackGroundParent;
  Ref<GameObject> m_EffectParent;
  // Default background, hidden by every switch.
  Ref<GameObject> m_BackGroundBase;
  // Theme object for hell stages, and the fallback for a missing entry.
  Ref<GameObject> m_BossTheme;
  // Theme objects by theme index.
  std::vector<Ref<GameObject>> m_Themes;
  Ref<Theme> m_chooseThemeInstance;

 private:
  GameObject* ThemeObject(int gameType, int i) const;
  static void HideChildren(GameObject* parent);
};
