/*
 * Builds and runs the full-screen ad. Create makes the hidden object tree once, and each Open
 * resets the countdown, paints a new picture and shows the tree. The owner then calls Tick with
 * the elapsed time, and ShowLeft turns the time left into either the countdown ring or the close
 * button. Pressing that button only runs the onClose callback; the panel stays up until the owner
 * calls Close.
 */
#include "platform/ads/AdPanel.h"

#include <cmath>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdPicture.h"
#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using AdLayout::Place;

Text* Label(RectTransform* rt, int size, const Color& color) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->SetFontSize(size);
  label->SetBold(true);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

const Color kBadge = Colors::FromBytes(0x10, 0x10, 0x18, 0xd0);
}  // namespace

AdPanel* AdPanel::Create(const std::string& name, std::function<void()> onClose) {
  GameObject* root = GameObject::CreateWith<RectTransform>(name);
  root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0.5f);

  // The backdrop catches every press: the game under an ad must not react.
  RectTransform* back = Place("Backdrop", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  back->gameObject()->AddComponent<Image>()->SetColor(Colors::black);
  RectTransform* pic = Place("Picture", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* picture = pic->gameObject()->AddComponent<Image>();
  // Presses on the picture fall through to the backdrop, which is the one that swallows them.
  picture->SetRaycastTarget(false);

  RectTransform* badge = Place("Badge", root->transform(), {0, 1}, {0, 1}, {110, -70}, {180, 64});
  auto* badgeFill = badge->gameObject()->AddComponent<Image>();
  badgeFill->SetColor(kBadge);
  badgeFill->SetCornerRadius(32);
  badgeFill->SetRaycastTarget(false);
  Text* adMark = Label(Place("Text", badge, {0, 0}, {1, 1}, {0, 0}, {0, 0}), 30, Colors::white);
  adMark->SetText("Ad");

  Text* title =
      Label(Place("Title", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 240}, {640, 120}), 56, Colors::white);
  // The ring and the close button share the same corner, position and size. ShowLeft keeps just
  // one of them active, so the button appears where the countdown was.
  RectTransform* ring = Place("Countdown", root->transform(), {1, 1}, {1, 1}, {-80, -70}, {88, 88});
  auto* ringFill = ring->gameObject()->AddComponent<Image>();
  ringFill->SetColor(kBadge);
  ringFill->SetCornerRadius(44);
  ringFill->SetRaycastTarget(false);
  Text* countdown = Label(Place("Text", ring, {0, 0}, {1, 1}, {0, 0}, {0, 0}), 40, Colors::white);

  RectTransform* closeRt = Place("Close", root->transform(), {1, 1}, {1, 1}, {-80, -70}, {88, 88});
  auto* closeFill = closeRt->gameObject()->AddComponent<Image>();
  closeFill->SetColor(Colors::white);
  closeFill->SetCornerRadius(44);
  Label(Place("Text", closeRt, {0, 0}, {1, 1}, {0, 0}, {0, 0}), 44, kBadge)->SetText("X");
  auto* close = closeRt->gameObject()->AddComponent<Button>();
  // The callback is moved into the listener, which lives with the button, so whatever the callback
  // captures must outlive the panel or take the panel down with it.
  close->onClick().AddListener([onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  closeRt->gameObject()->SetActive(false);

  auto* panel = root->AddComponent<AdPanel>();
  panel->picture_ = picture;
  panel->title_ = title;
  panel->countdown_ = countdown;
  panel->close_ = close;
  // Hidden only after the component has its references, so the panel is complete before the first
  // Open.
  root->SetActive(false);
  DontDestroyOnLoad(root);
  return panel;
}

void AdPanel::DeclareReferences(References& refs) {
  refs.Field("picture", picture_, References::kRequired);
  refs.Field("title", title_, References::kRequired);
  refs.Field("countdown", countdown_, References::kRequired);
  refs.Field("close", close_, References::kRequired);
}

void AdPanel::Open(const std::string& title, float seconds, unsigned seed) {
  left_ = seconds;
  // No whole second is ever -1, so the ShowLeft call below always writes the label for the new ad.
  shownSeconds_ = -1;
  if (Image* picture = picture_.get()) picture->SetSprite(AdPicture::Make(270, 480, seed));
  if (Text* t = title_.get()) t->SetText(title);
  gameObject()->SetActive(true);
  ShowLeft();
}

void AdPanel::Close() { gameObject()->SetActive(false); }

bool AdPanel::showing() const { return gameObject()->activeSelf(); }

bool AdPanel::Tick(float seconds) {
  // Once the time has run out this answers false, so the caller hears of the end at most once per
  // Open. A hidden panel doesn't count down.
  if (!showing() || left_ <= 0) return false;
  left_ -= seconds;
  ShowLeft();
  return left_ <= 0;
}

// The label is rewritten only when its whole second changes: a new text is laid out again.
void AdPanel::ShowLeft() {
  const bool done = left_ <= 0;
  if (Button* close = close_.get()) close->gameObject()->SetActive(done);
  // The label's parent is the ring, so hiding it takes the round background away together with the
  // number.
  if (Text* c = countdown_.get()) c->transform()->parent()->gameObject()->SetActive(!done);
  // Rounding up keeps the number above 0 while time is left: 4.9 and 4.1 both show 5, 0.2 shows 1.
  const int whole = done ? 0 : static_cast<int>(std::ceil(left_));
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  if (Text* c = countdown_.get()) c->SetText(std::to_string(whole));
}
