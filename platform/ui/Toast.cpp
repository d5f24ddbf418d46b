/*
 * Shows one short notice at a time and fades it out. Show() finds or builds the object and hands
 * over to Display(), which sets the text, full colours and the time left; Update() then counts
 * left_ down, fades and hides the pill. The component sits on the root while only its child pill
 * is switched off, so hiding a notice leaves the toast itself active for the next one.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
const Color kBackground = Colors::FromBytes(0x14, 0x0e, 0x2a, 0xe6);
// These sizes are in units of the 720 by 1280 reference resolution set in Create(); at that size
// 620 leaves 50 free on each side.
constexpr float kWidth = 620;
constexpr float kHeight = 92;
constexpr float kFromFoot = 200;
}  // namespace

Toast* Toast::Current() { return instance_.get(); }

void Toast::Show(std::string_view text, float seconds) {
  Toast* toast = Current();
  if (!toast) toast = Create();
  toast->Display(text, seconds);
}

Toast* Toast::Create() {
  GameObject* root = GameObject::CreateWith<RectTransform>(kObjectName);
  root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0.5f);

  GameObject* pill = GameObject::CreateWith<RectTransform>("Pill", root->transform());
  auto* rt = static_cast<RectTransform*>(pill->transform());
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rt->SetSizeDelta({kWidth, kHeight});
  rt->SetAnchoredPosition({0, kFromFoot});
  auto* background = pill->AddComponent<Image>();
  background->SetColor(kBackground);
  // Half the height gives fully round ends.
  background->SetCornerRadius(kHeight / 2);
  background->SetRaycastTarget(false);

  GameObject* caption = GameObject::CreateWith<RectTransform>("Text", pill->transform());
  auto* crt = static_cast<RectTransform*>(caption->transform());
  crt->SetAnchors({0, 0}, {1, 1});
  // The anchors span the pill, so a negative size insets the text: 564 by 72 remain.
  crt->SetSizeDelta({-56, -20});
  auto* label = caption->AddComponent<Text>();
  label->SetFontSize(32);
  label->SetBold(true);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Colors::white);
  label->SetResizeTextForBestFit(true);
  // The upper end equals the font size above, so short notices stay at 32 and long ones shrink,
  // down to 16.
  label->SetBestFitRange(16, 32);
  label->SetRaycastTarget(false);
  pill->SetActive(false);

  auto* toast = root->AddComponent<Toast>();
  toast->pill_ = pill;
  toast->background_ = background;
  toast->label_ = label;
  DontDestroyOnLoad(root);
  instance_ = toast;
  return toast;
}

void Toast::DeclareReferences(References& refs) {
  refs.Field("pill", pill_, References::kRequired);
  refs.Field("background", background_, References::kRequired);
  refs.Field("label", label_, References::kRequired);
}

void Toast::Display(std::string_view text, float seconds) {
  text_ = std::string(text);
  // A zero or negative time still shows the notice for the length of the fade, starting opaque.
  left_ = std::max(seconds, kFadeSeconds);
  if (Text* label = label_.get()) {
    label->SetText(text_);
    // The previous notice may have been partly faded, so both colours start afresh.
    label->SetColor(Colors::white);
  }
  if (Image* background = background_.get()) background->SetColor(kBackground);
  if (GameObject* pill = pill_.get()) pill->SetActive(true);
}

bool Toast::showing() const { return left_ > 0 && pill_ && pill_->activeSelf(); }

void Toast::Update() {
  if (left_ <= 0) return;
  left_ -= Time::unscaledDeltaTime();
  // Reached once per notice; after that the check at the top returns early.
  if (left_ <= 0) {
    if (GameObject* pill = pill_.get()) pill->SetActive(false);
    return;
  }
  // Stays 1 until the last 0.3 seconds; with 0.15 left it is 0.5.
  const float alpha = std::min(1.0f, left_ / kFadeSeconds);
  if (Text* label = label_.get()) label->SetColor(Color(1, 1, 1, alpha));
  if (Image* background = background_.get()) {
    // Starts from the constant each frame; scaling the current colour would compound the fade.
    Color c = kBackground;
    c.a *= alpha;
    background->SetColor(c);
  }
}
