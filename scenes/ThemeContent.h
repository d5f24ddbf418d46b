#pragma once
#include <string>

#include "platform/render/Color.h"

class GameObject;
class Transform;

// The sixteen themes and the boss theme: their materials, scenery, effects
// and ambient light, as object templates ("Theme0" … "Theme15", "ThemeBoss",
// with their "ThemeBackground…" and "ThemeEffect…" templates), and the game
// scene's "colorScheme" object that switches between them.
//
// Scenery and effects are built in camera space (+z ahead, y up): parent the
// background and effect parents to the game camera, which follows the ball
// down, so the sky always fills the view behind the tower.
class ThemeContent final {
 public:
  // Themes by index (0 … 15); the boss theme comes on top.
  static constexpr int kThemes = 16;

  // Registers every theme template and the "UnitGeom" column segment.
  static void Register();
  // Whether theme index i (0 … 15, or the boss theme for any other i) draws its tower with the level's colour scheme.
  static bool UsesPalette(int i);
  // Template name of theme index i (0 … 15), or of the boss theme for any other i.
  static std::string TemplateName(int i);
  // Creates the "colorScheme" object (ChangeThemes and colorManager with the
  // palettes): it wakes at once and dresses the scene for the current level.
  static GameObject* CreateColorScheme(Transform* backgroundParent, Transform* effectParent,
                                       GameObject* backgroundBase);
};
