#include "services/UIDebug.h"

#include "platform/core/References.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/UIFPS.h"
#include "services/UILogger.h"

namespace {
// Above every scene canvas (the Fps overlay excepted): a diagnostic must stay readable.
constexpr int kOverlayOrder = 31000;

RectTransform* Rect(const char* name, Transform* parent) {
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

Text* LogLabel(const char* name, Transform* parent) {
  RectTransform* rt = Rect(name, parent);
  rt->Stretch();
  rt->SetSizeDelta({-24, -16});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->SetFontSize(20);
  t->SetAlignment(TextAnchor::LowerLeft);
  t->SetRaycastTarget(false);
  t->SetShadow(Colors::FromBytes(0, 0, 0, 160), {1, -1});
  return t;
}

void Build(GameObject& root) {
  root.AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
  root.AddComponent<CanvasScaler>();
  // The panel lets the scene through: the overlay must never take a touch.
  RectTransform* log = Rect(UIDebug::kLogPanel, root.transform());
  log->SetAnchors({0, 0}, {1, 0});
  log->SetPivot({0.5f, 0});
  log->SetSizeDelta({-24, 300});
  log->SetAnchoredPosition({0, 12});
  Image* backdrop = log->gameObject()->AddComponent<Image>();
  backdrop->SetColor(Colors::FromBytes(0, 0, 0, 110));
  backdrop->SetCornerRadius(12);
  backdrop->SetRaycastTarget(false);
  // UILogger prints the lines given to it into "text"; Debug mirrors its own
  // lines into "LogUI". Both share the panel; the game feeds only the mirror.
  LogLabel(UILogger::kLabelChild, log);
  LogLabel(Debug::kLogLabel, log)->SetColor(Colors::FromBytes(0xe8, 0xe8, 0xf0));
  log->gameObject()->AddComponent<UILogger>();
  root.AddComponent<UIDebug>();
}
}  // namespace

void UIDebug::RegisterTemplate() {
  Resources::RegisterTemplate(TypeName<UIDebug>(), Build,
                              [](std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); });
}

// Awake finds the parts under the overlay; Debug mirrors its lines into the label by its name.
void UIDebug::DeclareReferences(References& refs) {
  refs.Field("_fps", _fps, References::kOptional);
  refs.Field("_logger", _logger, References::kOptional);
  refs.Field("backdrop", backdrop_, References::kOptional);
  refs.Child("_logger", gameObject(), kLogPanel);
  refs.SceneObject(Debug::kLogLabel);
}

void UIDebug::Awake() {
  if (!_fps) {
    if (Transform* existing = transform()->Find(kFpsLabel)) {
      _fps = existing->gameObject()->GetComponent<UIFPS>();
    } else {
      auto* rt =
          static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(kFpsLabel, transform())->transform());
      rt->SetAnchors({0, 1}, {0, 1});
      rt->SetSizeDelta({200, 50});
      rt->SetAnchoredPosition({150, -120});
      _fps = rt->gameObject()->AddComponent<UIFPS>();
    }
  }
  Transform* log = transform()->Find(kLogPanel);
  if (!_logger && log) _logger = log->gameObject()->GetComponent<UILogger>();
  if (log) backdrop_ = log->gameObject()->GetComponent<Image>();
}

// Lines logged before the overlay existed show from its first frame.
void UIDebug::Start() { Debug::ShowLogUI(); }

void UIDebug::LateUpdate() {
  Image* backdrop = backdrop_.get();
  if (!backdrop) return;
  bool hasLines = false;
  for (const Text* t : backdrop->gameObject()->GetComponentsInChildren<Text>())
    hasLines = hasLines || !t->text().empty();
  backdrop->SetEnabled(hasLines);
}
