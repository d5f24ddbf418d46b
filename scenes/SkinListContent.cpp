/*
 * Puts the skin list together from UI objects: icon templates first, then the background, the grid
 * and its scroll view, and last the hidden cell that the list copies. The cell's parts are handed
 * over as references stored in CSCell, so a part added here is unknown to the cell until it is
 * stored there. The list component gets its container and its template while the root is still
 * inactive, because it needs both at the moment it wakes.
 */
#include "scenes/SkinListContent.h"

#include <vector>

#include "core/Config.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "progression/SkinChooseOnClick.h"
#include "progression/SkinSetting.h"
#include "scenes/BoxKit.h"
#include "scenes/SkinBoxIcons.h"
#include "scenes/UiKit.h"
#include "ui/CSCell.h"

namespace {
using K = BoxKit;
constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;
const glm::vec2 kTop{0.5f, 1};
const glm::vec2 kCentre{0.5f, 0.5f};
const Color kPage = Colors::FromBytes(0x33, 0x25, 0x6a);
const Color kCellColour = Colors::FromBytes(0x4a, 0x37, 0x8f);
const Color kVeil = Colors::FromBytes(0x14, 0x0b, 0x2e, 0x9c);
const Color kTrack = Colors::FromBytes(0x22, 0x17, 0x4a);
constexpr float kIconSize = 76;
// Offset from the cell's top edge that the icon, veil and lock all use, so they move together.
constexpr float kIconY = -50;

void IconTemplate(int skin, GameObject& root) {
  // The cast holds because RegisterIcons creates each template's root with a RectTransform.
  auto* rt = static_cast<RectTransform*>(root.transform());
  rt->Stretch();
  Color body, detail;
  SkinBoxIcons::Colours(skin, body, detail);
  body.a = 0.5f;
  // Made before the ball so that it draws behind it; 76 * 1.45 is about 110, which leaves a rim of
  // glow round the ball.
  K::Icon("Halo", rt, kCentre, {0, 0}, kIconSize * 1.45f, "glow")->SetColor(body);
  Image* ball = K::Icon("Ball", rt, kCentre, {0, 0}, kIconSize, "circle");
  ball->SetSprite(SkinBoxIcons::Icon(skin));
}

void RegisterIcons() {
  for (int skin = 0; skin < SkinBoxIcons::kSkins; ++skin) {
    const std::string name = SkinListContent::IconTemplateName(skin);
    // Names already registered are skipped, so building the list a second time adds nothing.
    if (Resources::HasTemplate(name)) continue;
    Resources::RegisterTemplate(
        name, [skin](GameObject& root) { IconTemplate(skin, root); },
        [](std::string n) { return GameObject::CreateWith<RectTransform>(std::move(n)); });
  }
}

// Entry row − 1 is the icon of the row's skin, so the icons follow the table, whatever order its rows are in.
std::vector<Ref<GameObject>> IconsByRow() {
  std::vector<Ref<GameObject>> icons;
  const CSV& table = Config::Instance().skindata();
  for (int row = 1; row <= table.length; ++row) {
    const int id = table.getIntOr(row, "skinid", -1);
    // A missing skinid reads as -1. That, or an id out of range, still adds a null entry, because
    // skipping the row would shift the icons of later rows: if row 3 is bad, entry 2 is null and
    // row 4 keeps entry 3.
    icons.emplace_back(id >= 0 && id < SkinBoxIcons::kSkins
                           ? Resources::LoadTemplate(SkinListContent::IconTemplateName(id))
                           : nullptr);
  }
  return icons;
}

GameObject* Label(const char* name, Transform* cell, float y, float height, int size, bool bold, const Color& colour) {
  // The anchors stretch the text across the cell less 16, so 134 gives 118, and y counts down from
  // the top edge.
  RectTransform* rt = Place(name, cell, {0, 1}, {1, 1}, {0, y}, {-16, height});
  K::Localized(rt, size, size / 2, bold, colour, nullptr)->SetText("");
  return rt->gameObject();
}

// One cell, hidden: the list copies it once per row. Drawing order is child
// order, so the gold glow of the worn skin goes first, behind the card.
GameObject* BuildCell(Transform* list) {
  RectTransform* root = Place(SkinListContent::kCellTemplate, list, {0, 1}, {0, 1}, {0, 0},
                              {SkinListContent::kCellWidth, SkinListContent::kCellHeight});
  root->SetPivot({0, 1});
  root->gameObject()->SetActive(false);
  auto* cell = root->gameObject()->AddComponent<CSCell>();

  RectTransform* choose = Place("choose", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(choose, K::kGold, 22)->SetSoftness(3);
  choose->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  cell->choose = choose->gameObject();

  // Ten units smaller than the cell both ways, so the gold behind it shows as a border.
  RectTransform* bg = Place("bgimg", root, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
  Fill(bg, kCellColour, 18);
  cell->bgimg = bg->gameObject();

  Image* icon = K::Icon("icon", root, kTop, {0, kIconY}, kIconSize, "star");
  cell->icon = icon->gameObject();

  RectTransform* veil = Place("veil", root, kTop, kTop, {0, kIconY}, {kIconSize, kIconSize});
  // Rounding by half the size, 38 of 76, turns the square into a disc that matches the icon.
  Fill(veil, kVeil, kIconSize / 2)->SetRaycastTarget(false);
  // 28 to the right of and 28 below the icon's centre is about 40 away from it, which puts the
  // badge on the lower right rim of the icon, whose radius is 38.
  RectTransform* lock = Place("lock", root, kTop, kTop, {28, kIconY - 28}, {36, 36});
  Fill(lock, K::kCard, 18)->SetRaycastTarget(false);
  K::Icon("Icon", lock, kCentre, {0, 1}, 24, "lock");
  cell->notGetList = {veil->gameObject(), lock->gameObject()};

  cell->iname = Label("iname", root, -105, 30, 22, true, Colors::white);
  cell->desc = Label("desc", root, -131, 24, 20, true, K::kGold);

  // Shares its height, -131, with desc, so only one of the two should be visible at a time; the
  // bar starts hidden.
  RectTransform* bar = Place("pbar", root, kTop, kTop, {0, -131}, {100, 16});
  Fill(bar, kTrack, 8)->SetRaycastTarget(false);
  RectTransform* fillRect = Place("process", bar, {0, 0}, {1, 1}, {0, 0}, {-6, -6});
  Image* fill = Fill(fillRect, K::kGold, 5);
  // A filled image is cut off at its amount instead of being squeezed; with origin 0 it grows from
  // the left, and an amount of 0 shows an empty bar.
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  cell->process = fill;
  cell->pbar = bar->gameObject();
  bar->gameObject()->SetActive(false);

  // The whole condition, for the popup a press on a locked cell opens; never shown in the cell.
  RectTransform* back = Place("descbak", root, {0, 0}, {1, 1}, {0, 0}, {-16, -16});
  Text* backText = K::Localized(back, 18, 8, false, Colors::white, nullptr);
  backText->SetText("");
  back->gameObject()->SetActive(false);
  cell->descbak = back->gameObject();

  Image* selected = K::Icon("selected", root, {0, 1}, {22, -22}, 30, "star");
  selected->gameObject()->SetActive(false);
  cell->selected = selected->gameObject();

  cell->iconList = IconsByRow();
  auto* press = root->gameObject()->AddComponent<SkinChooseOnClick>();
  press->cell = root->gameObject();
  // The handler is given by name, so renaming OnClickSkin means changing this string too.
  root->gameObject()->AddComponent<Button>()->onClick().AddOperation(press, "OnClickSkin");
  return root->gameObject();
}
}  // namespace

// Registration and lookup both take the name from here, so they cannot drift apart; skin 8 gives
// "SkinListIcon8".
std::string SkinListContent::IconTemplateName(int skin) { return "SkinListIcon" + std::to_string(skin); }

GameObject* SkinListContent::BuildSkinList(GameObject* parent) {
  // Has to come before BuildCell, whose icon references are loaded from these templates.
  RegisterIcons();
  RectTransform* root =
      Place(SkinSetting::kObjectName, parent ? parent->transform() : nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Asleep until it is whole: the list builds its cells when it wakes.
  root->gameObject()->SetActive(false);
  root->gameObject()->AddComponent<RectMask2D>();

  RectTransform* background = Place(SkinChooseOnClick::kBackground, root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(background, kPage, 26);

  // Anchored to the top, pivot at its foot: the list's sizing puts its top in view at a position of minus its height.
  RectTransform* layout = Place(SkinSetting::kLayout, root, {0, 1}, {1, 1}, {0, 0}, {0, 800});
  layout->SetPivot({0.5f, 0});
  layout->SetAnchoredPosition({0, -800});
  auto* grid = layout->gameObject()->AddComponent<GridLayoutGroup>();
  // Across, 4 * 134 + 3 * 8 + 2 * 8 = 576 fits in 580, and a fifth column would not. Down, 5 * 150
  // + 4 * 8 + 2 * 8 = 798 fits in 800. Changing a size, the spacing or the padding by a few units
  // breaks the fit.
  grid->SetCellSize({kCellWidth, kCellHeight});
  grid->SetSpacing({8, 8});
  grid->SetPadding({8, 8, 8, 8});

  auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(layout);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);

  auto* list = root->gameObject()->AddComponent<SkinSetting>();
  list->itemList = layout->gameObject();
  // The template hangs under the root and not under the layout, which keeps it out of the grid.
  list->itemCell = BuildCell(root);
  root->gameObject()->SetActive(true);
  return root->gameObject();
}
