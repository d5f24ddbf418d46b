/*
 * Builds the gift shop box, with a page of gift cells and a page of skins behind two tabs, and the
 * timed offer panel on the main menu. Both use one cell template and one gift table. BuildShopBox
 * registers the templates and then loads the table into a GiftShopConfig under the UI.
 * BuildTimedOffer finds that config in the world and copies the cell it holds, so it has to run
 * after the shop box and after the UI has its main menu layer. Both panels are left hidden.
 */
#include "scenes/GiftShopContent.h"

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "progression/GiftShopConfig.h"
#include "progression/ShopShowControll.h"
#include "progression/SkinSetting.h"
#include "progression/TimeCountDownShowGift.h"
#include "progression/TimedGiftOfferOpener.h"
#include "progression/addGiftItem.h"
#include "progression/initGiftItem1.h"
#include "scenes/BoxKit.h"
#include "scenes/CellGrid.h"
#include "scenes/GiftCellContents.h"
#include "scenes/GiftShopPictures.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SkinBoxIcons.h"
#include "scenes/UiKit.h"
#include "services/Debug.h"
#include "ui/CurrencyLabel.h"
#include "ui/UI.h"

namespace {
using K = BoxKit;
// Calls through a function pointer cannot use default arguments, so each use of Fill and Place
// passes the full list.
constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTop{0.5f, 1};
const glm::vec2 kBottom{0.5f, 0};
const glm::vec2 kCellSize{270, 300};
const Color kCell = Colors::FromBytes(0x4a, 0x37, 0x8f);
const Color kTabText = Colors::FromBytes(0x3a, 0x22, 0x08);

// Where both pages sit, from the screen's middle: under the tabs, down to the card's foot.
const glm::vec2 kPagePos{0, -160};
// Around a middle of -160 this spans 200 down to -520. The gift page's view is 12 narrower, 588,
// which leaves 48 beside two cells of 270.
const glm::vec2 kPageSize{600, 720};

// The inset is the total taken off each axis, not the margin per side: {16, 6} leaves 8 free at
// the left and right and 3 at the top and bottom.
RectTransform* Stretch(const char* name, Transform* parent, glm::vec2 inset = {0, 0}) {
  return Place(name, parent, {0, 0}, {1, 1}, {0, 0}, -inset);
}

// Makes the root of each template here. The builders cast the root's transform to RectTransform
// without a check, so a root made with a plain Transform would break them.
GameObject* RectRoot(std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); }

// An item icon template: a picture filling the cell's icon holder, with an optional badge in its corner.
void RegisterIcon(const char* name, const char* sprite, const char* badge) {
  // The builder keeps the bare sprite and badge pointers, so they must outlive the registration.
  // String literals do.
  Resources::RegisterTemplate(
      name,
      [sprite, badge](GameObject& root) {
        auto* rt = static_cast<RectTransform*>(root.transform());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        auto* image = root.AddComponent<Image>();
        // The skin icon is registered without a sprite, because its picture depends on the skin.
        // BuildCell gives the cell those pictures in skinSprites.
        if (sprite) image->SetSprite(sprite);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        if (!badge) return;
        // The disc's middle is 26 in from the corner and its radius is 32, so it sticks out 6 past
        // the right and bottom edges.
        RectTransform* corner = Place("Badge", rt, {1, 0}, {1, 0}, {-26, 26}, {64, 64});
        Fill(corner, K::kPink, 32)->SetRaycastTarget(false);
        Text* mark = UiKit::Label(Stretch("Mark", corner), 44, true, Colors::white);
        mark->SetText(badge);
      },
      RectRoot);
}

const char* const kIconCoin = "GiftIconCoin";
const char* const kIconCrown = "GiftIconCrown";
const char* const kIconSpirit = "GiftIconSpirit";
const char* const kIconRevive = "GiftIconRevive";
const char* const kIconSkin = "GiftIconSkin";
const char* const kIconNoAds = "GiftIconNoAds";
const char* const kIconInfiniteSpirit = "GiftIconInfiniteSpirit";
const char* const kIconInfiniteRevive = "GiftIconInfiniteRevive";

// The cell: its background picture under everything, the reward's icon and
// amount (or the bundle's contents), and the price on a green pill at its foot.
void BuildCell(GameObject& root) {
  auto* rt = static_cast<RectTransform*>(root.transform());
  rt->SetSizeDelta(kCellSize);
  // This fill stays a raycast target so that presses reach the Button. The pictures laid over it
  // have theirs turned off.
  Fill(rt, kCell, 26);
  root.AddComponent<Button>();
  auto* cell = root.AddComponent<initGiftItem1>();

  // Created before the other children, because later siblings are drawn on top. While the holder
  // is inactive, the plain fill of the root shows instead.
  RectTransform* holder = Stretch("IMG", rt);
  Image* picture = Fill(Stretch("BG", holder), Colors::white, 26);
  picture->SetRaycastTarget(false);
  holder->gameObject()->SetActive(false);
  cell->IMG = holder->gameObject();
  cell->BG = picture->gameObject();

  Place(initGiftItem1::kItemIcon, rt, kCentre, kCentre, {0, 46}, {150, 150});
  K::Localized(Place(initGiftItem1::kCount, rt, kCentre, kCentre, {0, -58}, {250, 46}), 32, 18, true, K::kGold,
               nullptr);
  // Shares the count's place, as GiftCellContents fills it only for two or more rewards. It must
  // stay a direct child under this name, since Start looks it up with Find.
  Place(GiftCellContents::kStrip, rt, kCentre, kCentre, {0, -58}, {250, 46});
  Fill(Place(initGiftItem1::kMoneyBack, rt, kBottom, kBottom, {0, 44}, {214, 64}), K::kGreen, 32)
      ->SetRaycastTarget(false);
  // On the pill, which spans -107 to 107, the icon covers -94 to -46 and the price -44 to 84.
  Place(initGiftItem1::kMoneyIcon, rt, kBottom, kBottom, {-70, 44}, {48, 48});
  K::Localized(Place(initGiftItem1::kMoney, rt, kBottom, kBottom, {20, 44}, {128, 50}), 34, 18, true, Colors::white,
               nullptr);

  cell->_spirit = SpriteAtlas::Find("spirit");
  cell->_Crown = SpriteAtlas::Find("crown");
  cell->_Coin = SpriteAtlas::Find("coin");
  cell->_AD = SpriteAtlas::Find("video");
  // These lookups need the icon templates, so RegisterTemplates registers the icons ahead of the
  // cell.
  cell->Coin = Resources::LoadTemplate(kIconCoin);
  cell->Crown = Resources::LoadTemplate(kIconCrown);
  cell->Spirit = Resources::LoadTemplate(kIconSpirit);
  cell->Revive = Resources::LoadTemplate(kIconRevive);
  cell->Skin = Resources::LoadTemplate(kIconSkin);
  cell->_NoAds = Resources::LoadTemplate(kIconNoAds);
  cell->_spiritInifite = Resources::LoadTemplate(kIconInfiniteSpirit);
  cell->_reviveInifite = Resources::LoadTemplate(kIconInfiniteRevive);
  // Starts at skin 1, so the list is shifted by one: skinSprites[0] holds the icon of skin 1.
  for (int skin = 1; skin < SkinBoxIcons::kSkins; ++skin) cell->skinSprites.push_back(SkinBoxIcons::Icon(skin));
  root.AddComponent<GiftCellContents>();
}

void RegisterTemplates() {
  // The cell template is registered last, so finding it means the icons are there too, and a
  // second shop box registers nothing again.
  if (Resources::HasTemplate(GiftShopContent::kCellTemplate)) return;
  RegisterIcon(kIconCoin, "coin", nullptr);
  RegisterIcon(kIconCrown, "crown", nullptr);
  RegisterIcon(kIconSpirit, "spirit", nullptr);
  RegisterIcon(kIconRevive, "revive", nullptr);
  RegisterIcon(kIconSkin, nullptr, nullptr);
  RegisterIcon(kIconNoAds, "video", "\u00d7");
  RegisterIcon(kIconInfiniteSpirit, "spirit", "\u221e");
  RegisterIcon(kIconInfiniteRevive, "revive", "\u221e");
  Resources::RegisterTemplate(GiftShopContent::kCellTemplate, BuildCell, RectRoot);
}

// The face of a tab: its icon and caption.
void TabFace(RectTransform* face, const char* icon, const char* key, const Color& text) {
  K::Icon("Icon", face, {0, 0.5f}, {44, 0}, 50, icon);
  // In a tab 284 wide the icon ends at 69 and this label runs from 80 to 264, so a long caption
  // shrinks instead of covering the icon.
  K::Localized(Place("Label", face, {0, 0}, {1, 1}, {30, 0}, {-100, -16}), 34, 20, true, text, key);
}

// One tab: the look of the page shown (back) and, in its place, the button that shows the page (bt).
void Tab(const char* name, Transform* card, float x, const char* icon, const char* key, Component* target,
         const char* operation, const char* backName, const char* btName, Ref<GameObject>& back, Ref<GameObject>& bt) {
  // Tabs 284 wide with their middles at -146 and 146 leave a gap of 8 between them.
  RectTransform* tab = Place(name, card, kTop, kTop, {x, -262}, {284, 80});
  RectTransform* selected = Stretch(backName, tab);
  Fill(selected, K::kGold, 30)->SetRaycastTarget(false);
  TabFace(selected, icon, key, kTabText);
  RectTransform* press = Stretch(btName, tab);
  Fill(press, K::kInset, 30);
  TabFace(press, icon, key, K::kMuted);
  press->gameObject()->AddComponent<Button>()->onClick().AddOperation(target, operation);
  // Written straight into the caller's fields, which lets the component that owns them switch
  // between the two looks.
  back = selected->gameObject();
  bt = press->gameObject();
}

// A currency chip under the title that follows one of the player's amounts.
void Chip(const char* name, Transform* card, float x, const char* icon, CurrencyLabel::Source source) {
  Text* amount = MenuWidgets::Chip(name, card, kTop, {x, -168}, 210, icon);
  auto* follow = amount->transform()->parent()->gameObject()->AddComponent<CurrencyLabel>();
  follow->source = source;
  follow->label = amount;
}

// The gift page: a scroll view whose content, "bg-2/background/layout", holds the cells in two columns.
GameObject* BuildGiftPage(Transform* box) {
  RectTransform* page = Place(GiftShopContent::kGiftPage, box, kCentre, kCentre, kPagePos, kPageSize);
  Fill(page, K::kInset, 26)->SetRaycastTarget(false);
  RectTransform* view = Stretch("background", page, {12, 12});
  // Fully transparent, but still a raycast target, so a drag that starts between the cells also
  // lands on the scroll view.
  Fill(view, Colors::FromBytes(0, 0, 0, 0), 0);
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Place("layout", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
  // With the pivot on the top edge, added height extends downwards and the first row stays at the
  // top of the view.
  content->SetPivot({0.5f, 1});
  auto* grid = content->gameObject()->AddComponent<CellGrid>();
  grid->cellSize = kCellSize;
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  return page->gameObject();
}

// The skin page: the skin list's own object fills it.
GameObject* BuildSkinPage(Transform* box) {
  RectTransform* page = Place(GiftShopContent::kSkinPage, box, kCentre, kCentre, kPagePos, kPageSize);
  Fill(page, K::kInset, 26)->SetRaycastTarget(false);
  Stretch(GiftShopContent::kSkinList, page)->gameObject()->AddComponent<SkinSetting>();
  page->gameObject()->SetActive(false);
  return page->gameObject();
}

GiftShopConfig* BuildConfig(UI& ui) {
  GameObject* holder = GameObject::Create(GiftShopContent::kConfigObject, ui.transform());
  auto* config = holder->AddComponent<GiftShopConfig>();
  config->textName = GiftShopContent::kTable;
  // If the table cannot be read, the text stays as it was and LoadConfig still runs.
  // BuildTimedOffer then checks each row it asks for.
  if (std::optional<std::string> table = Resources::LoadText(GiftShopContent::kTable)) config->text = std::move(*table);
  config->_T1_Item = Resources::LoadTemplate(GiftShopContent::kCellTemplate);
  config->LoadConfig();
  return config;
}
}  // namespace

void GiftShopContent::BuildShopBox(UI& ui, Transform* container, const char* name) {
  // Must come before BuildConfig, which loads the cell template.
  RegisterTemplates();
  BuildConfig(ui);
  ui.UIIMGS = GiftShopPictures::All();

  GameObject* panel = nullptr;
  RectTransform* card = K::Screen(name, container, {640, 1060}, -20, panel);
  RectTransform* header = Place("Header", card, kTop, kTop, {0, -70}, {580, 100});
  Fill(header, K::kInset, 30)->SetRaycastTarget(false);
  K::Icon("Icon", header, {0, 0.5f}, {60, 0}, 76, "gift");
  ui.shopTitle =
      K::Localized(Place("Title", header, {0, 0}, {1, 1}, {0, 0}, {-240, 0}), 46, 26, true, K::kGold, "SHOP");
  K::CloseButton(card)->onClick().AddOperation(&ui, "CloseGiftBox");
  Chip(kCoinChip, card, -112, "coin", CurrencyLabel::Source::Coins);
  Chip(kCrownChip, card, 112, "crown", CurrencyLabel::Source::Crowns);

  auto* pages = panel->AddComponent<ShopShowControll>();
  auto* list = panel->AddComponent<addGiftItem>();
  Tab(kShopTab, card, -146, "gift", "SHOP", pages, "ShowShop", "shopBack", "shopBt", pages->shopBack, pages->shopBt);
  // The names do not follow the captions: the SKINS tab runs ShowGift and fills giftBack and
  // giftBt, while the SHOP tab uses the shop names.
  Tab(kSkinTab, card, 146, "ball", "SKINS", pages, "ShowGift", "giftBack", "giftBt", pages->giftBack, pages->giftBt);
  // The pages hang on the panel, not on the card, because kPagePos is measured from the screen's
  // middle.
  pages->shopObj = BuildGiftPage(panel->transform());
  pages->skin_setting = BuildSkinPage(panel->transform());
  // Called only after the tab objects and both pages have been stored in the component.
  pages->HideType(0);

  panel->SetActive(false);
  ui.shopShowControll = pages;
  ui._giftShop = list;
  ui.ShopBox = panel;
}

void GiftShopContent::BuildTimedOffer(UI& ui) {
  GameObject* layer = ui.mainScence.get();
  auto* config = FindObjectOfType<GiftShopConfig>();
  // Checked before anything is created, so a missing menu or config leaves no part of the offer
  // behind.
  if (!layer || !config) {
    Debug::LogWarning("GiftShopContent: the timed offer needs the main menu and the gift table; it is left out");
    return;
  }
  RectTransform* holder = Stretch(kTimedOffer, layer->transform());
  GameObject* panel = nullptr;
  RectTransform* card = K::Screen(kOfferPanel, holder, {620, 700}, 0, panel);
  // Centred on the card's top edge, so half of it stands above the card. The glow is made first to
  // lie under the badge.
  K::Icon("Glow", card, kTop, {0, 0}, 260, "glow")->SetColor(Colors::FromBytes(0xff, 0xd5, 0x4a, 0x90));
  K::Icon("Badge", card, kTop, {0, 0}, 150, "gift");
  K::Band("Title", card, 120, 76, 50, true, K::kGold, "LIMITED_OFFER");
  K::Band("EndsIn", card, 182, 40, 28, false, K::kMuted, "OFFER_ENDS_IN");
  Text* timeLeft = K::Band("timeLeft", card, 236, 68, 60, true, Colors::white);

  Text* footTimers[2] = {};
  const GameObject* cell = config->_T1_Item.get();
  const float xs[2] = {-146, 146};
  for (int i = 0; i < 2; ++i) {
    const int nid = TimeCountDownShowGift::kOfferRows[i];
    const GiftItemConfigInstanceCSV* row = config->Find(nid);
    // A missing row costs only its own cell. The timer below is still made, so the countdown gets
    // both labels.
    if (row && cell) {
      GameObject* copy = Instantiate(cell, card);
      auto* rt = static_cast<RectTransform*>(copy->transform());
      // The middles are 292 apart and the cells 270 wide, which leaves 22 between them.
      rt->SetAnchoredPosition({xs[i], -100});
      copy->SetName("Offer" + std::to_string(nid));
      // Filled before the panel is ever shown, because GiftCellContents reads the row in its
      // Start.
      copy->GetComponent<initGiftItem1>()->Set(*row);
    } else {
      Debug::LogWarning("GiftShopContent: the gift table has no row " + std::to_string(nid) + " for the timed offer");
    }
    RectTransform* foot =
        Place(("Timer" + std::to_string(i + 2)).c_str(), card, kCentre, kCentre, {xs[i], -280}, {250, 48});
    Fill(foot, K::kInset, 24)->SetRaycastTarget(false);
    footTimers[i] = K::Localized(Stretch("timeLeft", foot, {16, 6}), 30, 16, true, K::kGold, nullptr);
  }
  Button* close = K::CloseButton(card);
  panel->SetActive(false);

  // Added while the panel sleeps: its time is read when the panel first shows, not stored back by this build.
  auto* countdown = panel->AddComponent<TimeCountDownShowGift>();
  countdown->_close = close->gameObject();
  countdown->timeLeft = timeLeft;
  countdown->timeLeft2 = footTimers[0];
  countdown->timeLeft3 = footTimers[1];
  close->onClick().AddOperation(countdown, "Close");
  // The opener sits on the holder, which stays active. On the sleeping panel it would not run and
  // could not open it.
  holder->gameObject()->AddComponent<TimedGiftOfferOpener>()->panel = panel;
}
