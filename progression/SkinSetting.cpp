#include "progression/SkinSetting.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "play/NowSkinIndex.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"
#include "ui/CSCell.h"
#include "ui/UI.h"

namespace {
constexpr float kMinListHeight = 800;
// A bar never looks empty: a started condition shows at least a tenth.
constexpr float kMinFill = 0.1f;

void Show(const Ref<GameObject>& object, bool show) {
  if (GameObject* g = object.get(); g && g->activeSelf() != show) g->SetActive(show);
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool show) {
  for (const Ref<GameObject>& g : objects) Show(g, show);
}

void SetText(const Ref<GameObject>& label, const std::string& text) {
  if (GameObject* g = label.get())
    if (auto* t = g->GetComponent<Text>()) t->SetText(text);
}

std::string TextOf(const Ref<GameObject>& label) {
  if (GameObject* g = label.get())
    if (auto* t = g->GetComponent<Text>()) return t->text();
  return {};
}

// A key the table names is shown as written when the localization table lacks it.
std::string Localized(const std::string& key) { return LanguageLocalizationManager::TextOr(key, key); }

// The price as the shortest decimal that reads back as the same float: 0.99, 2, 1.5.
std::string PriceText(float cash) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, cash);
  return std::string(buffer, result.ptr);
}

struct Condition {
  const char* shortKey;
  const char* shortFallback;
  const char* longKey;
  const char* longFallback;
};

const Condition kLevel{"GETBYLEVELS", "Level XXX", "GETBYLEVEL", "Reach level XXX to unlock"};
const Condition kDepth{"GETBYDEEPTHS", "Depth XXX", "GETBYDEEPTH", "Reach depth XXX in bonus stages to unlock"};
const Condition kDays{"GETBYDAYSS", "XXX days", "GETBYDAYS", "Play on XXX days to unlock"};
const Condition kCash{"GETBYCASHS", "$XXX", "GETBYCASH", "Unlock for $XXX"};
const Condition kMaterial{"GETBYMATERIALS", "XXX pieces", "GETBYMATERIAL", "Collect XXX skin pieces to unlock"};

void WriteCondition(CSCell& cell, const Condition& c, const std::string& target) {
  SetText(cell.desc, LanguageLocalizationManager::TextOr(c.shortKey, c.shortFallback, target));
  SetText(cell.descbak, LanguageLocalizationManager::TextOr(c.longKey, c.longFallback, target));
}

// A condition with a target to reach shows its bar instead of the short text.
void WriteProgress(CSCell& cell, const Condition& c, int type, int now, int need) {
  WriteCondition(cell, c, std::to_string(need));
  cell.type = type;
  cell.now = now;
  cell.need = need;
  Show(cell.pbar, true);
  Show(cell.desc, false);
  if (Image* fill = cell.process.get())
    fill->SetFillAmount(std::max(kMinFill, static_cast<float>(now) / static_cast<float>(need)));
}

// Detaching first empties the container at once, as a rebuild needs; the
// objects themselves go at the end of the frame, so a press that started the
// rebuild from inside one of them still returns through a live cell.
void ClearChildren(Transform* container) {
  const std::vector<Transform*> children = container->children();
  for (Transform* child : children) {
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    Destroy(child->gameObject());
  }
}
}  // namespace

SkinSetting::SkinSetting() { RegisterOperation("CheckSkin", &SkinSetting::CheckSkin); }

void SkinSetting::DeclareReferences(References& refs) {
  refs.Field("itemList", itemList, References::kRequired);
  refs.Field("itemCell", itemCell, References::kRequired);
  refs.Named("gameObject", gameObject(), kObjectName);
  refs.Child("layout", gameObject(), kLayout);
}

// Built whenever the list comes on screen, not only when it is made: a skin
// won while the page was hidden (a gift bought on the shop's other page)
// could not refresh a list that was not there to find.
void SkinSetting::OnEnable() { UpdateCells(true); }

void SkinSetting::Update() { mUpdate(false); }

void SkinSetting::UpdateCells(bool notify) {
  GameObject* list = itemList.get();
  if (!list) return;
  ClearChildren(list->transform());
  copyLast = nullptr;
  const CSV& table = Config::Instance().skindata();
  for (int row = 1; row <= table.length; ++row) BuildCell(table, row, notify);
}

void SkinSetting::BuildCell(const CSV& table, int row, bool notify) {
  const int id = table.getIntOr(row, "skinid", -1);
  if (id != -1 && !Config::SkinIdInRange(table, row, id)) return;
  GameObject* tpl = itemCell.get();
  if (!tpl) {
    Debug::LogWarningOnce("SkinSetting.itemCell", "SkinSetting: no cell template; the skin list stays empty");
    return;
  }
  const int open = table.getIntOr(row, "open", 0);
  const int level = table.getIntOr(row, "level", 0);
  const int dig = table.getIntOr(row, "dig", 0);
  const int days = table.getIntOr(row, "days", 0);
  const int material = table.getIntOr(row, "material", 0);
  const float cash = table.getFloatOr(row, "cash", 0);

  GameObject* copy = Instantiate(tpl, itemList->transform());
  // The template waits hidden beside the list; its copies are the list.
  if (!copy->activeSelf()) copy->SetActive(true);
  copyLast = copy;
  isChange = notify;
  CSCell* cell = copy->GetComponent<CSCell>();
  if (!cell) {
    Debug::LogWarningOnce("SkinSetting.CSCell", "SkinSetting: the cell template has no CSCell; its cells stay blank");
    return;
  }
  Show(cell->choose, false);
  Show(cell->selected, false);
  cell->open = open > 0;
  cell->id = id;

  Image* iconImage = cell->icon ? cell->icon->GetComponent<Image>() : nullptr;
  if (id >= 0 && open >= 1) {
    if (iconImage) iconImage->SetEnabled(false);
    const std::size_t entry = static_cast<std::size_t>(row - 1);
    if (entry < cell->iconList.size() && cell->iconList[entry] && cell->icon)
      Instantiate(cell->iconList[entry].get(), cell->icon->transform());
  } else {
    UI* ui = UI::Instance();
    if (iconImage && ui && !ui->icons.empty()) iconImage->SetSprite(ui->icons.front());
    if (id == -1) {
      if (iconImage) iconImage->SetEnabled(true);
      ShowAll(cell->notGetList, false);
      return;
    }
  }

  cell->active = Base::hasGotSkin(id);
  SetText(cell->iname, Localized(table.getString(row, "name")));
  SetText(cell->desc, Localized(table.getString(row, "desc")));
  if (cell->active) {
    SetText(cell->desc, "");
    ShowAll(cell->notGetList, false);
  } else {
    // Each condition the row sets overwrites the one before: the last one set is the one shown.
    if (level > 0) WriteProgress(*cell, kLevel, 0, Base::currentLevel, level);
    if (dig > 0) WriteProgress(*cell, kDepth, 1, Base::currentDepth, dig);
    if (days > 0) WriteProgress(*cell, kDays, 2, Base::loginDays, days);
    if (cash > 0) {
      WriteCondition(*cell, kCash, PriceText(cash));
      cell->type = 3;
      cell->now = 0;
      cell->need = 0;
      Show(cell->pbar, false);
      Show(cell->desc, true);
    }
    if (material > 0) WriteProgress(*cell, kMaterial, 4, Base::skinMaterial[static_cast<std::size_t>(id)], material);
  }
  if (!cell->open) {
    SetText(cell->iname, LanguageLocalizationManager::TextOr("NOTOPEN", "Coming soon"));
    SetText(cell->desc, "");
  } else if (Base::currentSkin == id) {
    Show(cell->choose, true);
  }
}

void SkinSetting::mUpdate(bool Force) {
  if (!Force && !isChange) return;
  GameObject* last = copyLast.get();
  auto* lastRect = last ? dynamic_cast<RectTransform*>(last->transform()) : nullptr;
  // A cell still at the origin has not been placed by the layout yet.
  if (!lastRect || lastRect->anchoredPosition().y == 0) return;
  auto* layout = dynamic_cast<RectTransform*>(transform()->Find(kLayout));
  if (!layout) {
    Debug::LogWarningOnce("SkinSetting.layout", "SkinSetting: no child \"layout\" to size; the list is not scrolled");
    return;
  }
  const float y = lastRect->anchoredPosition().y;
  const float h = lastRect->size().y;
  layout->SetSizeDelta({layout->sizeDelta().x, std::max(kMinListHeight, h - y)});
  const int b = Base::currentSkin - 5;
  const float offset = b >= 1 ? h * static_cast<float>(b) - 10 : 0;
  layout->SetAnchoredPosition({0, offset - layout->size().y});
  ScrollRect* scroll = gameObject()->GetComponentInParent<ScrollRect>();
  if (!scroll) scroll = gameObject()->GetComponentInChildren<ScrollRect>();
  if (scroll) scroll->StopMovement();
  isChange = false;
}

void SkinSetting::onClickCell(CSCell* thiscell) {
  if (!thiscell || !thiscell->open) return;
  if (!thiscell->active) {
    if (UI* ui = UI::Instance()) ui->showSkin(thiscell->id, thiscell->now, thiscell->need, TextOf(thiscell->descbak));
    return;
  }
  SetSkin(thiscell->id);
  UpdateCells(false);
  if (PlayerPrefs::GetInt(PrefKeys::soundsOn) != 1) return;
  if (mc* ball = mc::Instance())
    if (AudioSource* sound = ball->diamond.get()) sound->Play();
}

void SkinSetting::SetSkin(int id) { Base::UISetSkin(id); }

int SkinSetting::GetSkin() { return NowSkinIndex::GetOrCreate()->NowIndex; }

// Rows of level 0 are the depth, day, cash and material skins (and skin 0):
// "level 0 is reached" would hand every one of them out.
void SkinSetting::CheckSkin() {
  static const UI::Click openSkinBox = [] {
    if (UI* ui = UI::Instance()) ui->OpenSkinBox();
  };
  const CSV& table = Config::Instance().skindata();
  for (int row = 1; row <= table.length; ++row) {
    const int id = table.getIntOr(row, "skinid", -1);
    if (id < 0 || !Config::SkinIdInRange(table, row, id) || Base::hasGotSkin(id)) continue;
    if (id >= static_cast<int>(Base::strSkin.size())) continue;
    const int level = table.getIntOr(row, "level", 0);
    if (level <= 0 || level > Base::currentLevel) continue;
    Base::strSkin[static_cast<std::size_t>(id)] = '1';
    // An open box drops the message: a sweep that unlocks several says it once.
    if (UI* ui = UI::Instance())
      ui->MessageBox(LanguageLocalizationManager::TextOr("GETSKIN", "New skin unlocked! Try it on?"), "", openSkinBox);
  }
  UpdateCells(false);
}
