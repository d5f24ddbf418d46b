/*
 * Lays out one canvas of sample widgets with fixed positions and made-up values, for looking at
 * rather than playing. Build() makes the camera, canvas and backdrop, then calls one helper per
 * band from top to bottom: currencies, controls, languages, icons. The helpers share no state
 * beyond the parent they are given, and they rest on Place(), TopLeft(), Label() and MakeButton().
 * The bands' positions are written out by hand, so changing the height of one means moving those
 * below it.
 */
#include "scenes/UiGalleryScene.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"

// LanguageList() pairs these with kLanguages by index, so both arrays need the same order and
// length.
const char* const UiGalleryScene::kSamples[9] = {
    "Tap to play! Collect <color=#ffd54a>coins</color> and break every layer.",
    "Tippen zum Spielen! Sammle Münzen und zerbrich jede Ebene.",
    "Tocca per giocare! Raccogli le monete e rompi ogni livello.",
    "¡Toca para jugar! Recoge monedas y rompe cada capa.",
    "Toque para jogar! Colete moedas e quebre cada camada.",
    "タップしてプレイ！<color=#ffd54a>コイン</color>を集めて層を壊そう。",
    "点击开始游戏！收集<color=#ffd54a>金币</color>，击碎每一层。",
    "Touchez pour jouer ! Ramassez les pièces et brisez chaque étage.",
    "Нажмите, чтобы играть! Собирайте монеты и разбивайте каждый слой.",
};

namespace {
const char* const kLanguages[9] = {"English", "Deutsch",  "Italiano", "Español", "Português",
                                   "日本語",  "简体中文", "Français", "Русский"};

const Color kBackdropTop = Colors::FromBytes(0x2b, 0x1b, 0x5e);
const Color kPanel = Colors::FromBytes(0xff, 0xff, 0xff, 0x1f);
// Binding references does not read the colours, so the order in which source files are initialised
// at start-up does not matter here.
const Color& kCard = BoxKit::kCard;
const Color& kGreen = BoxKit::kGreen;
const Color& kPink = BoxKit::kPink;
const Color& kGold = BoxKit::kGold;

// A rectangle placed by its anchors, pivot, position and size in its parent.
RectTransform* Place(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 pos, glm::vec2 size) {
  // The object is created with a RectTransform as its transform, which is what makes this cast
  // valid.
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  // The size is added to the span between the anchors. With equal anchors it is the plain size;
  // with anchors from (0, 0) to (1, 1), a size of (-8, -8) leaves a margin of 4 on every side when
  // the pivot is central.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// A top-left placed box in a parent.
RectTransform* TopLeft(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
  // Anchor and pivot both sit in the parent's top-left corner and y points up, so {24, -110} means
  // 24 to the right and 110 down.
  return Place(name, parent, {0, 1}, {0, 1}, {0, 1}, pos, size);
}

Text* Label(const char* name, Transform* parent, const std::string& text, int size, TextAnchor align,
            const Color& color = Colors::white, bool bold = false) {
  // Stretched over the whole parent, so the alignment places the text within the parent's box.
  // Callers that need margins change the rectangle afterwards.
  RectTransform* rt = Place(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(align);
  label->SetColor(color);
  label->SetBold(bold);
  // The label covers its parent, so it must not catch the pointer in place of the widget beneath.
  label->SetRaycastTarget(false);
  label->SetShadow(Colors::FromBytes(0, 0, 0, 90), {0, -2});
  return label;
}

Button* MakeButton(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size, const Color& color,
                   const std::string& caption, const char* icon = nullptr) {
  RectTransform* rt = TopLeft(name, parent, pos, size);
  // The darker band under the face reads as the button's thickness.
  RectTransform* lip = Place("Lip", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {0, 0});
  // Each colour channel is cut to 60 percent and the alpha set to 1. The corner radius matches the
  // face's, so the two outlines run parallel.
  UiKit::Fill(lip, Color(glm::vec3(color) * 0.6f, 1), size.y * 0.3f)->SetRaycastTarget(false);
  UiKit::Fill(rt, color, size.y * 0.3f);
  auto* button = rt->gameObject()->AddComponent<Button>();
  Text* text = Label("Label", rt, caption, 30, TextAnchor::MiddleCenter, Colors::white, true);
  if (icon) {
    // The icon is a square 20 smaller than the button's height: 76 on a button 96 high, starting
    // 14 from the left edge.
    RectTransform* ic = Place("Icon", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {size.y - 20, size.y - 20});
    ic->gameObject()->AddComponent<Image>()->SetSprite(icon);
    ic->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    // Moves the whole label box right to make room for the icon: 33.6 on a button 96 high.
    static_cast<RectTransform*>(text->transform())->SetAnchoredPosition({size.y * 0.35f, 0});
  }
  return button;
}

void CurrencyRow(Transform* parent) {
  RectTransform* row = TopLeft("Currencies", parent, {24, -110}, {672, 70});
  UiKit::Fill(row, kPanel, 35);
  // Sprite names and counts are paired by index, and the sprite name also names the cell.
  const char* icons[] = {"coin", "crown", "diamond", "spirit", "revive", "ticket"};
  const char* counts[] = {"1250", "36", "18", "5", "3", "2"};
  for (int i = 0; i < 6; ++i) {
    // Six cells of 110 after a margin of 12 come to 672, exactly the row's width.
    RectTransform* cell = TopLeft(icons[i], row, {12 + i * 110.0f, -5}, {110, 60});
    RectTransform* ic = Place("Icon", cell, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {46, 46});
    ic->gameObject()->AddComponent<Image>()->SetSprite(icons[i]);
    // With the pivot on the left edge, the box starts at 50, just past the icon's 46, and is 50
    // narrower than the cell: it spans 50 to 110.
    RectTransform* num = Place("Count", cell, {0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-50, 0});
    num->gameObject()->AddComponent<Text>()->SetText(counts[i]);
    auto* t = num->gameObject()->GetComponent<Text>();
    t->SetFontSize(22);
    t->SetBold(true);
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetRaycastTarget(false);
  }
}

void Controls(Transform* parent) {
  MakeButton("PlayButton", parent, {24, -200}, {320, 96}, kGreen, "PLAY", "play");
  Button* off = MakeButton("DisabledButton", parent, {376, -200}, {320, 96}, kPink, "Locked", "lock");
  off->SetInteractable(false);

  // A progress bar (horizontal fill) and a radial timer.
  RectTransform* track = TopLeft("Progress", parent, {24, -322}, {480, 36});
  UiKit::Fill(track, Colors::FromBytes(0, 0, 0, 90), 18);
  // Leaves a rim of 4 around the fill: 472 by 28 inside a track of 480 by 36.
  RectTransform* fillRect = Place("Fill", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  Image* fill = UiKit::Fill(fillRect, kGold, 14);
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  // The fill amount sets how much of the image is drawn, while the rectangle keeps its full size.
  // The caption below is separate text and has to be changed along with it.
  fill->SetFillAmount(0.65f);
  Label("Percent", track, "65%", 22, TextAnchor::MiddleCenter, Colors::white, true);

  RectTransform* timer = TopLeft("Timer", parent, {540, -300}, {80, 80});
  UiKit::Fill(timer, Colors::FromBytes(0, 0, 0, 90), 40);
  RectTransform* arc = Place("Arc", timer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  Image* radial = UiKit::Fill(arc, kPink, 30);
  radial->SetType(Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillOrigin(2);
  radial->SetFillAmount(0.7f);
  RectTransform* star = TopLeft("Star", parent, {636, -310}, {60, 60});
  star->gameObject()->AddComponent<Image>()->SetSprite("star");

  // The song-import field: typed text or a file dropped on the window.
  RectTransform* box = TopLeft("SongPath", parent, {24, -400}, {672, 72});
  UiKit::Fill(box, Colors::FromBytes(255, 255, 255, 235), 16);
  auto* field = box->gameObject()->AddComponent<InputField>();
  Text* text = Label("Text", box, "", 26, TextAnchor::MiddleLeft, Colors::FromBytes(0x33, 0x33, 0x44));
  // Leaves 18 free at either end, so the text is 636 wide in a box of 672. The placeholder gets
  // the same margins, so it starts where typed text does.
  static_cast<RectTransform*>(text->transform())->SetSizeDelta({-36, 0});
  // Label() gives every text a shadow; it is cleared here for dark text on a light box.
  text->SetShadow(Colors::clear, {0, 0});
  // Keeps a long path on one line instead of wrapping it inside the box.
  text->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  Text* hint = Label("Placeholder", box, "Type or drop a song file…", 26, TextAnchor::MiddleLeft,
                     Colors::FromBytes(0x88, 0x88, 0x99));
  static_cast<RectTransform*>(hint->transform())->SetSizeDelta({-36, 0});
  hint->SetShadow(Colors::clear, {0, 0});
  RectTransform* caret = Place("Caret", box, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {20, 0}, {3, 36});
  auto* caretImage = caret->gameObject()->AddComponent<Image>();
  caretImage->SetColor(Colors::FromBytes(0x33, 0x33, 0x44));
  caretImage->SetRaycastTarget(false);
  // The field works on parts it is handed, so the text, placeholder and caret are built first.
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  field->SetCaret(caretImage);
}

void LanguageList(Transform* parent) {
  RectTransform* view = TopLeft("Languages", parent, {24, -500}, {644, 560});
  UiKit::Fill(view, kPanel, 24);
  // Clips the cards to the view, since the content is taller than the view.
  view->gameObject()->AddComponent<RectMask2D>();
  // One card per language, plus a last one so the list has something to scroll to.
  RectTransform* content = Place("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10 * 60.0f + 20});
  // Cards are 56 high at steps of 60, which leaves gaps of 4. The tenth runs from 550 to 606
  // within a content height of 620, against a view of 560, so 60 is left to scroll. Both arrays
  // hold nine entries, hence the checks for i < 9.
  for (int i = 0; i < 10; ++i) {
    RectTransform* card =
        Place(i < 9 ? kLanguages[i] : "More", content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10 - i * 60.0f}, {-20, 56});
    UiKit::Fill(card, kCard, 14);
    Text* name = Label("Language", card, i < 9 ? kLanguages[i] : "…", 20, TextAnchor::MiddleLeft, kGold, true);
    auto* nameRect = static_cast<RectTransform*>(name->transform());
    // Turns the stretched label into a column on the left, as high as the card: it starts at 14,
    // is 120 wide and ends at 134, just before the sample text at 140.
    nameRect->SetAnchors({0, 0}, {0, 1});
    nameRect->SetPivot({0, 0.5f});
    nameRect->SetSizeDelta({120, 0});
    nameRect->SetAnchoredPosition({14, 0});
    Text* line = Label("Sample", card, i < 9 ? UiGalleryScene::kSamples[i] : "Drag the list to scroll it.", 20,
                       TextAnchor::MiddleLeft);
    auto* lineRect = static_cast<RectTransform*>(line->transform());
    // With the pivot on the left, the position below is the text's left edge. The card is 644 - 20
    // = 624 wide, so the sample takes 474 and ends 10 short of the card's right edge.
    lineRect->SetPivot({0, 0.5f});
    lineRect->SetSizeDelta({-150, -4});
    lineRect->SetAnchoredPosition({140, 0});
  }
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);

  // Stands 8 to the right of the view, which ends at 668, and matches its top and height.
  RectTransform* bar = TopLeft("LanguagesBar", parent, {676, -500}, {20, 560});
  UiKit::Fill(bar, Colors::FromBytes(0, 0, 0, 70), 10);
  RectTransform* area = Place("SlidingArea", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* handle = Place("Handle", area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  UiKit::Fill(handle, Colors::FromBytes(255, 255, 255, 200), 10);
  auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
  scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
  scrollbar->SetHandleRect(handle);
  // Fill() has put the Image on the handle by now; fetching it any earlier would find none.
  scrollbar->SetTargetGraphic(handle->gameObject()->GetComponent<Image>());
  scroll->SetVerticalScrollbar(scrollbar);
}

void IconStrip(Transform* parent) {
  const char* icons[] = {"boost", "flash", "pumpkin", "video", "gift", "heart", "trophy", "calendar", "shop", "ball"};
  RectTransform* strip = TopLeft("Icons", parent, {24, -1080}, {672, 80});
  UiKit::Fill(strip, kPanel, 24);
  for (int i = 0; i < 10; ++i) {
    // Ten icons of 64 at steps of 66 start at 8, and the last ends at 666 inside the strip's 672.
    RectTransform* ic = TopLeft(icons[i], strip, {8 + i * 66.0f, -8}, {64, 64});
    ic->gameObject()->AddComponent<Image>()->SetSprite(icons[i]);
  }
  const char* controls[] = {"gear",  "sound_on",   "sound_off",   "music", "close",
                            "check", "arrow_left", "arrow_right", "home",  "pause"};
  RectTransform* row = TopLeft("Controls", parent, {24, -1176}, {672, 80});
  for (int i = 0; i < 10; ++i) {
    RectTransform* bg = TopLeft(controls[i], row, {8 + i * 66.0f, -8}, {60, 60});
    // The tiles alternate, with green at even positions and pink at odd ones.
    UiKit::Fill(bg, i % 2 ? kPink : kGreen, 16);
    // Insets the icon by 9 on every side, giving 42 by 42 on a tile of 60.
    RectTransform* ic = Place("Icon", bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-18, -18});
    ic->gameObject()->AddComponent<Image>()->SetSprite(controls[i]);
  }
}
}  // namespace

void UiGalleryScene::Build() {
  GameObject* cam = GameObject::Create("Main Camera");
  // The same colour as the backdrop, so no other colour shows where the canvas leaves the view
  // uncovered.
  cam->AddComponent<Camera>()->SetBackgroundColor(kBackdropTop);

  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  Transform* t = root->transform();
  // Created ahead of the widgets, so it comes first among the canvas's children and lies behind
  // them.
  RectTransform* backdrop = Place("Backdrop", t, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  UiKit::Fill(backdrop, kBackdropTop, 0)->SetRaycastTarget(false);
  // Hung from the middle of the top edge with its centre 80 below it. At a height of 500, the
  // upper 170 lie outside the canvas and the glow seems to fall in from above.
  RectTransform* glow = Place("Glow", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -80}, {900, 500});
  UiKit::Fill(glow, Colors::FromBytes(0x7c, 0x4d, 0xff, 0x80), 250)->SetSoftness(180);
  glow->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);

  RectTransform* title = TopLeft("Title", t, {24, -20}, {672, 80});
  Label("Text", title, "Widget gallery", 48, TextAnchor::MiddleCenter, Colors::white, true);
  CurrencyRow(t);
  Controls(t);
  LanguageList(t);
  IconStrip(t);
}
