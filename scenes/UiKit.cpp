/*
 * Creates the UI objects that screens are put together from and hands back pointers for further
 * changes. ScreenCanvas and Place create new game objects, while Fill and Label add a component to
 * the object of an existing rectangle, such as one from Place. No state is kept between calls.
 */
#include "scenes/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UI.h"

CanvasScaler* UiKit::ScreenCanvas(const char* name, int sortingOrder) {
  GameObject* canvasObject = GameObject::CreateWith<RectTransform>(name);
  canvasObject->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0.5f);
  // Called last so that a match chosen here replaces the 0.5 set above. On a 1080×1920 screen both
  // sides are 1.5 times the reference.
  UI::FitScaler(*scaler);
  return scaler;
}

RectTransform* UiKit::Place(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 pos, glm::vec2 size) {
  // The cast holds because the object is created with a RectTransform as its transform.
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Image* UiKit::Fill(RectTransform* rt, const Color& color, float radius) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  return image;
}

Text* UiKit::Label(RectTransform* rt, int size, bool bold, const Color& color) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  label->SetShadow(Colors::FromBytes(0, 0, 0, 90), {0, -2});
  return label;
}
