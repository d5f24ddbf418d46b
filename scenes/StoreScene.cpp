/*
 * Builds the character store in two layers that line up: a UI canvas with the cells, bars and
 * panel, and behind it a 3D view whose cards, shadows and characters each follow a UI rectangle.
 * Build makes the camera, the canvas and the ChStore component first; the builders after it fill
 * that component's fields and bind buttons to its operations by name. Each cell carries a
 * ChStoreButton with its index and price, which takes the presses on the cell and its lock.
 * Templates must be registered before the cells load them.
 */
#include "scenes/StoreScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BoxKit.h"
#include "scenes/CharacterModels.h"
#include "scenes/GameScene.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RectAnchoredModel.h"
#include "scenes/UiKit.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LocalizedText.h"
#include "ui/ChStore.h"
#include "ui/ChStoreButton.h"
#include "ui/CharacterPrices.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kBottom{0.5f, 0};
// The card texture is painted at this size too, one pixel per unit. The steps below leave 20 units
// between cells: 216 - 196 across and 242 - 222 down.
constexpr glm::vec2 kCell{196, 222};
// Cells sit in rows of three, the seventh alone in the middle of the last row.
constexpr float kColumnStep = 216;
constexpr float kRowStep = 242;
constexpr float kGridY = 40;
// How far in front of the camera each 3D layer stands: backdrop, cards, shadows, characters.
constexpr float kBackdropDepth = 60, kCardDepth = 40, kShadowDepth = 36, kModelDepth = 25;

const Color kBackdropTop = Colors::FromBytes(0x45, 0x2d, 0x92);
const Color kBackdropBottom = Colors::FromBytes(0x1a, 0x10, 0x44);
const Color kCardTint = Colors::FromBytes(0x55, 0x42, 0xa8);
const Color kVeil = Colors::FromBytes(0x10, 0x08, 0x26, 0xb4);
const Color kBuy = Colors::FromBytes(0xff, 0x8a, 0x1e);

std::shared_ptr<Texture2D> Painted(int width, int height, const auto& rgba) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Color c = rgba(x, y);
      std::uint8_t* p = &px[static_cast<std::size_t>((y * width + x) * 4)];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
    }
  return Texture2D::FromPixelsTopDown(width, height, px);
}

// The cell card: a rounded white plate, a little darker towards its foot, that the material tints.
std::shared_ptr<Texture2D> CardTexture() {
  static const auto texture = [] {
    const int w = static_cast<int>(kCell.x), h = static_cast<int>(kCell.y);
    constexpr float kRadius = 28;
    return Painted(w, h, [=](int x, int y) {
      // dx and dy measure how far the pixel lies past the centre of the nearest corner circle, and
      // are 0 along the straight parts. At the left edge halfway down, dx is 27.5 and alpha is 28
      // - 27.5 + 0.5 = 1; at the corner pixel both are 27.5, the distance is about 38.9 and alpha
      // clamps to 0. The 0.5 gives the curve a one-pixel soft edge.
      const float dx = std::max(std::abs(x + 0.5f - w / 2.0f) - (w / 2.0f - kRadius), 0.0f);
      const float dy = std::max(std::abs(y + 0.5f - h / 2.0f) - (h / 2.0f - kRadius), 0.0f);
      const float alpha = std::clamp(kRadius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      const float shade = 1 - 0.22f * static_cast<float>(y) / static_cast<float>(h);
      return Color(shade, shade, shade, alpha);
    });
  }();
  return texture;
}

// Four pixels are wide enough because the colour changes only from row to row; dividing by 255
// makes the last of the 256 rows exactly kBackdropBottom.
std::shared_ptr<Texture2D> BackdropTexture() {
  static const auto texture = Painted(
      4, 256, [](int, int y) { return glm::mix(kBackdropTop, kBackdropBottom, static_cast<float>(y) / 255.0f); });
  return texture;
}

// A flat picture in the 3D view that follows a UI rectangle.
GameObject* Plate(const char* name, RectTransform* rect, Camera* view, std::shared_ptr<Material> material, float depth,
                  glm::vec2 point, glm::vec2 size) {
  GameObject* plate = GameObject::Create(name);
  plate->AddComponent<MeshFilter>(MeshPrimitives::Quad());
  plate->AddComponent<MeshRenderer>(std::move(material));
  auto* follow = plate->AddComponent<RectAnchoredModel>();
  follow->rect = rect;
  follow->view = view;
  follow->point = point;
  follow->depth = depth;
  follow->scale = {size.x, size.y, 1};
  follow->stretch = true;
  return plate;
}

// Orthographic, so a layer's depth decides only what covers what and never its size on screen. The
// camera stands at z = -50 and looks towards the origin; the layer depths of 25 to 60 must stay
// between the clip planes at 1 and 100, or a layer vanishes.
Camera* BuildView() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(10);
  camera->SetNearClipPlane(1);
  camera->SetFarClipPlane(100);
  camera->SetBackgroundColor(kBackdropBottom);
  cam->transform()->SetPosition({0, 0, -50});
  cam->transform()->LookAt({0, 0, 0});
  GameScene::CreateSun();
  return camera;
}

AudioSource* Sound(const char* name, const char* clipPath, Transform* parent) {
  auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  auto clip = AudioClip::Load(clipPath);
  // A missing or empty clip only costs a warning: the source is still made, so the store gets its
  // pointer. The null test has to come before samples().
  if (!clip || clip->samples() == 0) Debug::LogWarning(std::string("StoreScene: sound ") + clipPath + " is missing");
  source->SetClip(std::move(clip));
  return source;
}

// Binds the store's click before the button's own operation, so every press is heard.
void Bind(Button* button, ChStore& store, Component* target, const char* operation) {
  button->onClick().AddOperation(&store, "OnButtonPress");
  button->onClick().AddOperation(target, operation);
}

// Gold corner brackets round the cell: the character in hand, offered for its price.
GameObject* BuildHighlight(RectTransform* cell) {
  RectTransform* frame = UiKit::Place("Highlight", cell, {0, 0}, {1, 1}, {0, 0}, {14, 14});
  constexpr float kLength = 46, kThick = 9;
  for (float sx : {0.0f, 1.0f})
    for (float sy : {0.0f, 1.0f}) {
      const glm::vec2 corner{sx, sy};
      // Points from the corner into the frame. For the upper left corner {0, 1} it is {1, -1}, so
      // the across bar moves by (23, -4.5), half its own size, and its outer edges lie on the
      // frame.
      const glm::vec2 inward{sx == 0 ? 1.0f : -1.0f, sy == 0 ? 1.0f : -1.0f};
      UiKit::Fill(W::At("Across", frame, corner, inward * glm::vec2(kLength / 2, kThick / 2), {kLength, kThick}),
                  B::kGold, kThick / 2)
          ->SetRaycastTarget(false);
      UiKit::Fill(W::At("Along", frame, corner, inward * glm::vec2(kThick / 2, kLength / 2), {kThick, kLength}),
                  B::kGold, kThick / 2)
          ->SetRaycastTarget(false);
    }
  frame->gameObject()->SetActive(false);
  return frame->gameObject();
}

// The lock over a character nobody owns yet: a dark veil with the lock and the price. Pressing it offers the
// character; without a price there is nothing to offer, so it takes no press.
GameObject* BuildLock(RectTransform* cell, ChStore& store, ChStoreButton& target, std::optional<int> price) {
  RectTransform* veil = UiKit::Place(StoreScene::kLockName, cell, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  UiKit::Fill(veil, kVeil, 28);
  B::Icon("Icon", veil, kCentre, {0, 26}, 78, "lock");
  if (price) {
    RectTransform* tag = W::At("Price", veil, kBottom, {0, 34}, {150, 50});
    UiKit::Fill(tag, W::kChip, 25)->SetRaycastTarget(false);
    B::Icon("Coin", tag, {0, 0.5f}, {25, 0}, 44, "coin");
    W::Fitted(UiKit::Place("Amount", tag, {0, 0}, {1, 1}, {20, 0}, {-52, -6}), 30, 18, B::kGold)
        ->SetText(std::to_string(*price));
    Bind(veil->gameObject()->AddComponent<Button>(), store, &target, "OnLockPress");
  }
  // The veil stays active, unlike the highlight and the tick, so a cell begins as locked.
  return veil->gameObject();
}

// The green tick of the selected character, on the cell's upper right corner.
GameObject* BuildSelectMarker(RectTransform* cell) {
  RectTransform* badge = W::At("Select", cell, {1, 1}, {-18, -18}, {58, 58});
  UiKit::Fill(badge, B::kGreen, 29)->SetRaycastTarget(false);
  B::Icon("Icon", badge, kCentre, {0, 0}, 38, "check");
  badge->gameObject()->SetActive(false);
  return badge->gameObject();
}

// Cell i of the grid with its card and character in the 3D view behind it.
void BuildCell(int i, Transform* grid, Camera* view, ChStore& store,
               const std::optional<CharacterPrices::Prices>& prices, const std::shared_ptr<Material>& card,
               const std::shared_ptr<Material>& shadow) {
  // Cells 0 to 5 fill two rows and cell 6 is centred below: cell 5 is row 1, column 2, at (216,
  // 0), and cell 6 lands at (0, -242). An eighth cell would fall on the seventh, since x is 0 for
  // the whole of row 2.
  const int row = i / 3, column = i % 3;
  const float x = row < 2 ? (static_cast<float>(column) - 1) * kColumnStep : 0;
  const std::string name = StoreScene::kCellPrefix + std::to_string(i);
  RectTransform* cell = W::At(name.c_str(), grid, kCentre, {x, kRowStep * (1 - static_cast<float>(row))}, kCell);
  // The visible card is in the 3D view, so the cell needs an image of its own, fully transparent,
  // to receive presses.
  auto* hit = cell->gameObject()->AddComponent<Image>();
  hit->SetColor(Colors::FromBytes(0, 0, 0, 0));
  hit->SetCornerRadius(28);
  auto* button = cell->gameObject()->AddComponent<Button>();
  auto* target = cell->gameObject()->AddComponent<ChStoreButton>();
  target->store = &store;
  target->character = i;
  // Empty when the price table did not load. chPrice then holds 0, but the empty value goes to
  // BuildLock, which leaves out the price tag and the lock's button instead of offering the
  // character for nothing.
  std::optional<int> price;
  if (prices) price = (*prices)[static_cast<std::size_t>(i)];
  target->chPrice = price.value_or(0);
  Bind(button, store, target, "OnCharacterPress");

  BuildHighlight(cell);
  // These three lists run in parallel: entry i belongs to cell i. They are only appended to, so
  // Build has to call this once per cell, in ascending order.
  store.Characters.emplace_back(button);
  store.Lock.emplace_back(BuildLock(cell, store, *target, price));
  store.Select.emplace_back(BuildSelectMarker(cell));

  Plate("Card", cell, view, card, kCardDepth, kCentre, {1, 1});
  // Shadow and character share the point {0.5, 0.2}, so the figure stands on its shadow; change
  // both together.
  Plate("Shadow", cell, view, shadow, kShadowDepth, {0.5f, 0.2f}, {0.5f, 0.1f});
  GameObject* model = Instantiate(Resources::LoadTemplate(CharacterModels::TemplateName(i)));
  model->transform()->SetEulerAngles({8, -16, 0});
  auto* follow = model->AddComponent<RectAnchoredModel>();
  follow->rect = cell;
  follow->view = view;
  follow->point = {0.5f, 0.2f};
  follow->depth = kModelDepth;
  follow->scale = glm::vec3(0.6f);
}

void BuildTopBar(Transform* canvas, ChStore& store) {
  Bind(W::RoundButton("Home", canvas, {0, 1}, {76, -76}, 100, B::kBlue, "home", nullptr, nullptr), store, &store,
       "OnExit");
  store.totalCash = W::Chip("Coins", canvas, {1, 1}, {-178, -76}, 232, "coin");
  Button* add =
      W::RoundButton(StoreScene::kAddCoins, canvas, {1, 1}, {-48, -76}, 66, B::kGreen, nullptr, nullptr, nullptr);
  // The plus is text, not an icon, and hangs on the child "Face" that the round button makes, so
  // it depends on that child's name.
  UiKit::Label(UiKit::Place("Plus", add->transform()->Find("Face"), {0, 0}, {1, 1}, {0, 3}, {0, 0}), 52, true,
               Colors::white)
      ->SetText("+");
  Bind(add, store, &store, "OnAddCoins");
  W::Localized(W::At("Title", canvas, kTop, {0, -182}, {600, 86}), "CHARACTERS", 62, 34, B::kGold);
}

// The status of the selected character or the price of the one in hand, and the play or buy button.
void BuildFooter(Transform* canvas, ChStore& store) {
  // The two boxes share one place and size, as do the two buttons further down. The price box and
  // the buy button start hidden, so the status and PLAY are what shows at first.
  RectTransform* status = W::At("StatusBox", canvas, kBottom, {0, 262}, {380, 72});
  UiKit::Fill(status, W::kChip, 36)->SetRaycastTarget(false);
  store.chText = W::Fitted(UiKit::Place("chText", status, {0, 0}, {1, 1}, {0, 0}, {-40, -10}), 38, 22, Colors::white);

  RectTransform* priceBox = W::At("PriceBox", canvas, kBottom, {0, 262}, {380, 72});
  UiKit::Fill(priceBox, W::kChip, 36)->SetRaycastTarget(false);
  B::Icon("Coin", priceBox, {0.5f, 0.5f}, {-70, 0}, 60, "coin");
  // The coin is 60 wide and centred at -70, so it ends at -40, where this text area begins. Left
  // alignment then keeps the number beside the coin however many digits it has.
  store.buyPrice =
      W::Fitted(UiKit::Place("buyPrice", priceBox, {0.5f, 0}, {1, 1}, {-40, 0}, {0, -10}), 44, 24, B::kGold);
  store.buyPrice->SetAlignment(TextAnchor::MiddleLeft);
  priceBox->gameObject()->SetActive(false);

  Button* play =
      W::Pill("activeBtn", canvas, kBottom, {0, 140}, {430, 112}, B::kGreen, "PLAY", "play", nullptr, nullptr);
  Bind(play, store, &store, "OnPlay");
  store.activeBtn = play->gameObject();
  Button* buy = W::Pill("buyBtn", canvas, kBottom, {0, 140}, {430, 112}, kBuy, "BUY", "coin", nullptr, nullptr);
  Bind(buy, store, &store, "Purchased");
  store.buyBtn = buy->gameObject();
  store.buyBtn->SetActive(false);
}

// The add-coins panel: a video for kVideoCoins coins, and the close button.
void BuildPurchasePanel(Transform* canvas, ChStore& store) {
  GameObject* panel = nullptr;
  // B::Screen returns the card to build on and writes the whole screen to panel, the object that
  // is switched on and off.
  RectTransform* card = B::Screen("purchasePnael", canvas, {600, 620}, 20, panel);
  B::Band("Title", card, 84, 84, 50, true, B::kGold, "STORE_GET_COINS");
  RectTransform* glow = W::At("Glow", card, kTop, {-20, -236}, {250, 250});
  UiKit::Fill(glow, B::kGlow, 125)->SetSoftness(40);
  glow->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  B::Icon("Coin", card, kTop, {-20, -236}, 150, "coin");
  W::Fitted(W::At("Amount", card, kTop, {110, -270}, {150, 70}), 52, 30, B::kGold)
      ->SetText("+" + std::to_string(AdsManager::kVideoCoins));
  Text* offer = B::Band("Offer", card, 378, 90, 32, false, Colors::white, "STORE_VIDEO_COINS");
  // Fills the amount into the translated sentence. The component is there because the band was
  // made from a text key, and both amounts use the same constant, so they cannot disagree.
  offer->GetComponent<LocalizedText>()->XXX = std::to_string(AdsManager::kVideoCoins);
  Bind(W::Pill(StoreScene::kVideoButton, card, kBottom, {0, 118}, {420, 104}, B::kBlue, "WATCH_VIDEO", "video", nullptr,
               nullptr),
       store, &store, "WatchVideoToGetCoins");
  Text* note = B::Localized(UiKit::Place("noVideo", card, {0, 0}, {1, 0}, {0, 36}, {-60, 50}), 24, 14, false, B::kMuted,
                            "ADNOTREADY");
  note->gameObject()->SetActive(false);
  store.noVideo = note->gameObject();
  Bind(B::CloseButton(card), store, &store, "CloseAddCoins");
  panel->SetActive(false);
  store.purchasePnael = panel;
}
}  // namespace

void StoreScene::Build() {
  CharacterModels::Register();
  Camera* view = BuildView();
  CanvasScaler* scaler = UiKit::ScreenCanvas("Canvas", 0);
  auto* canvas = static_cast<RectTransform*>(scaler->transform());

  auto backdrop = std::make_shared<Material>(Shader::Find("Unlit/Texture"), Colors::white);
  backdrop->SetMainTexture(BackdropTexture());
  // Two percent larger than the canvas, so its edges stay outside the picture.
  Plate("Backdrop", canvas, view, std::move(backdrop), kBackdropDepth, kCentre, {1.02f, 1.02f});

  GameObject* root = GameObject::Create(kRootName);
  auto& store = *root->AddComponent<ChStore>();
  store.sound = Sound("click", "sounds/click", root->transform());
  store.coin = Sound("coin", "sounds/coin", root->transform());

  // One card material and one shadow material serve all the cells, so changing the tint of either
  // recolours each of them.
  auto card = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"), kCardTint);
  card->SetMainTexture(CardTexture());
  auto shadow =
      std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"), Colors::FromBytes(0x12, 0x08, 0x2a, 0x90));
  shadow->SetMainTexture(ParticleSystem::DefaultTexture());
  const std::optional<CharacterPrices::Prices> prices = CharacterPrices::Load();
  RectTransform* grid = W::At("Characters", canvas, kCentre, {0, kGridY}, {3 * kColumnStep, 3 * kRowStep});
  for (int i = 0; i < ChStore::kCharacters; ++i) BuildCell(i, grid, view, store, prices, card, shadow);

  BuildTopBar(canvas, store);
  BuildFooter(canvas, store);
  BuildPurchasePanel(canvas, store);
}
