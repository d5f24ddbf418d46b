#pragma once
#include <string>

class GameObject;

// The skin list: the object "SkinSetting" filling its parent's rectangle, a
// scroll view whose child "layout" holds one cell per row of "skin.csv" in a
// grid of four (twenty skins fit a 580×800 page without scrolling), the
// background "backgroundSkin" that a pressed cell finds the list by, and the
// hidden cell template with each row's icon.
class SkinListContent final {
 public:
  // Width and height of one cell (four to a row in 580, five rows in 800), and the name of the hidden template.
  static constexpr float kCellWidth = 134;
  static constexpr float kCellHeight = 150;
  static constexpr const char* kCellTemplate = "itemCell";

  // Builds the list under parent (a RectTransform) and returns "SkinSetting". The list fills its cells when it is
  // shown, so it may be built hidden.
  static GameObject* BuildSkinList(GameObject* parent);
  // The object template of the icon of skin id (a picture of the ball in the skin's colours on its halo).
  static std::string IconTemplateName(int skin);
};
