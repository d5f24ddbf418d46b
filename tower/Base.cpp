#include "tower/Base.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/MainCamera.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "services/InternalUtil.h"
#include "services/LanguageLocalizationManager.h"
#include "services/PerformanceRecoder.h"
#include "tower/ChangeThemes.h"
#include "tower/MeshClipFunctions.h"
#include "tower/Theme.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
// What a tier means for construction: its spacing below the layer and the
// integer range of the generated rotation step (upper bound excluded).
struct TierRule {
  float spacing;
  int stepFrom;
  int stepTo;
};

// Tiers 7 to 10 exist only in generated levels and build like tier 4.
TierRule RuleOf(int tier) {
  switch (tier) {
    case 1:
      return {15, 20, 60};
    case 2:
      return {15, 60, 80};
    case 3:
      return {17.5f, 80, 120};
    case 5:
      return {18, 90, 220};
    case 6:
      return {18, 90, 260};
    default:
      return {18, 90, 180};
  }
}

constexpr std::string_view kTypeDecorations[] = {"wall",  "window",     "fence", "warning labels",
                                                 "candy", "miner lamp", "zhizhu"};

bool TaggedAny(const GameObject* child, std::initializer_list<std::string_view> tags) {
  for (auto t : tags)
    if (child->CompareTag(t)) return true;
  return false;
}

bool IsTypeDecoration(const GameObject* child) {
  for (auto t : kTypeDecorations)
    if (child->CompareTag(t)) return true;
  return false;
}

void Remove(GameObject* child) {
  child->SetActive(false);
  Destroy(child);
}

int Sign(int r) { return r >= 0 ? 1 : -1; }

// One random walk step: a random direction times a random size from the range.
int WalkStep(int from, int to) { return Sign(Random::Range(-5, 5)) * Random::Range(from, to); }

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseDecimal(std::string_view text, float& value) {
  text = Trim(text);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return false;
  float parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> out;
  for (auto part : SavedDataCodec::Split(text, separator)) out.emplace_back(part);
  return out;
}

// A bad table value must not make a level hang or flood the scene with pickups.
constexpr int kMaxPickupsPerKind = 100;
}  // namespace

Base::Base() {
  RegisterOperation("StartGame", &Base::StartGame);
  RegisterOperation("deletePlatforms", &Base::deletePlatforms);
  RegisterOperation("ThemeChangeFirstPlatform", &Base::ThemeChangeFirstPlatform);
  RegisterOperation("addStageBuff", &Base::addStageBuff);
}

void Base::Awake() {
  InternalUtil::Initialize();
  Application::SetTargetFrameRate(60);
  speedHistory.clear();
  // Every game scene starts with one spirit point; the load below reads it back.
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 1);
  if (reset) {
    PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
    PlayerPrefs::SetInt(PrefKeys::revivemoney, 0);
    strSkin = SavedDataCodec::kNewPlayerSkins;
    PlayerPrefs::SetString(PrefKeys::strSkin, strSkin);
    strMaterial = SavedDataCodec::kZeroList;
    PlayerPrefs::SetString(PrefKeys::strMaterial, strMaterial);
    shopDatas = {};
    StoreList(PrefKeys::strShopData, strShopData, shopDatas);
    hellDatas = {};
    StoreList(PrefKeys::strHellData, strHellData, hellDatas);
    reset = false;
  }
  GetBaseData();
}

void Base::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  refs.Field("platforms", platforms, R);
  refs.Field("firstPlatform", firstPlatform, R);
  refs.Field("finish", finish, R);
  refs.Field("mainBranch", mainBranch, R);
  refs.Field("UnitGeom", UnitGeom, R);
  refs.Field("boost", boost, R);
  refs.Field("flash", flash, R);
  refs.Field("pumpin", pumpin, R);
  // A scene may show the first-play hint another way (the game scene's ShowOnPlay does).
  refs.Field("m_Beginer_RightLeft", m_Beginer_RightLeft, References::kOptional);
  refs.Field("begin", begin, R);
  refs.Field("easy", easy, R);
  refs.Field("mid", mid, R);
  refs.Field("hard", hard, R);
  refs.Field("harder", harder, R);
  refs.Field("hell", hell, R);
  refs.SceneObject(MainCamera::kObjectName);
}

void Base::GetBaseData() {
  noadboxCount = PlayerPrefs::GetInt(PrefKeys::noadboxCount);
  isNoAds = PlayerPrefs::GetInt(PrefKeys::NoAds) != 0;
  LoadList(PrefKeys::strShopData, strShopData, shopDatas);
  LoadList(PrefKeys::strHellData, strHellData, hellDatas);
  if (!PlayerPrefs::HasKey(PrefKeys::vibrateOn)) PlayerPrefs::SetInt(PrefKeys::vibrateOn, 1);

  rewardsGot = PlayerPrefs::GetInt(PrefKeys::rewardsGot);
  firstTime = PlayerPrefs::GetString(PrefKeys::firstTime);
  lastTime = PlayerPrefs::GetString(PrefKeys::lastTime);
  startTime = PlayerPrefs::GetString(PrefKeys::startTime);
  loginDays = PlayerPrefs::GetInt(PrefKeys::loginDays);
  rewardsTimes = PlayerPrefs::GetInt(PrefKeys::rewardsTimes);
  lastrewards = PlayerPrefs::GetString(PrefKeys::lastrewards);

  const std::string now = SavedDataCodec::DateStamp(Clock::Now());
  CountLaunchDay(now);
  lastTime = now;
  PlayerPrefs::SetString(PrefKeys::lastTime, lastTime);

  loginDays = PlayerPrefs::GetInt(PrefKeys::loginDays);
  currentSpirit = PlayerPrefs::GetInt(PrefKeys::currentSpirit);
  currentCoin = PlayerPrefs::GetInt(PrefKeys::currentCoin);
  currentDiamond = PlayerPrefs::GetInt(PrefKeys::currentDiamond);
  currentCrown = PlayerPrefs::GetInt(PrefKeys::currentCrown);
  currentReverseMoney = PlayerPrefs::GetInt(PrefKeys::revivemoney);

  currentLevel = Loading::stageNo;
  currentTickets = PlayerPrefs::GetInt(PrefKeys::currentTickets, 3);
  currentDepth = PlayerPrefs::GetInt(PrefKeys::currentDepth);
  currentName = "release";

  if (UI* ui = UI::Instance()) ui->updateDataCurrency();
  PreviewLevelTable();
  HideMenuDecorations();

  testedSkinStat = PlayerPrefs::GetInt(PrefKeys::testedSkinStat);
  testSkinLevel = PlayerPrefs::GetInt(PrefKeys::testSkinLevel);
}

// A list that is not twenty integers is replaced by zeros, and the zeros are
// stored. A part that is not an integer counts the same as a wrong length:
// stopping there would leave the currencies after it unread, and the next
// setPrefs would then store those unread (zero) amounts over the saved ones.
void Base::LoadList(std::string_view key, std::string& text, SavedDataCodec::IntList& values) {
  text = PlayerPrefs::GetString(key);
  std::string problem;
  if (SavedDataCodec::ParseList(text, values, &problem)) return;
  if (!text.empty()) Debug::LogWarning("Base: stored \"" + std::string(key) + "\" has " + problem + "; reset to zeros");
  values = {};
  StoreList(key, text, values);
}

void Base::StoreList(std::string_view key, std::string& text, const SavedDataCodec::IntList& values) {
  text = SavedDataCodec::JoinList(values);
  PlayerPrefs::SetString(key, text);
}

void Base::CountLaunchDay(const std::string& now) {
  if (lastTime.empty() || firstTime.empty()) {
    loginDays = 1;
    PlayerPrefs::SetInt(PrefKeys::loginDays, loginDays);
    firstTime = now;
    PlayerPrefs::SetString(PrefKeys::firstTime, firstTime);
    return;
  }
  const auto last = SavedDataCodec::Split(lastTime, '#');
  const auto today = SavedDataCodec::Split(now, '#');
  if (last.size() >= 5 && (last[0] != today[0] || last[1] != today[1] || last[2] != today[2])) {
    ++loginDays;
    PlayerPrefs::SetInt(PrefKeys::loginDays, loginDays);
  }
}

void Base::PreviewLevelTable() {
  const CSV& table = mc::nextRewards == -1 ? Config::Instance().basedata() : Config::Instance().rewardsdata();
  const int row = Config::LevelRow(currentLevel);
  currentdata = &table;
  gametype = table.getIntOr(row, "type", 0);
  currentColor = table.getIntOr(row, "color", 0);
}

void Base::HideMenuDecorations() {
  if (platforms.empty() || !platforms[0]) return;
  for (Transform* child : platforms[0]->transform()->children())
    if (child->CompareTag("candy") || child->CompareTag("zhizhu")) child->gameObject()->SetActive(false);
}

bool Base::InListRange(int index, const char* operation) {
  if (index >= 0 && index < SavedDataCodec::kListLength) return true;
  Debug::LogError(std::string("Base: ") + operation + " with index " + std::to_string(index) +
                  " outside 0 to 19; ignored");
  return false;
}

void Base::AddRiviveMoney(int count) { mc::setPrefs("revivemoney", currentReverseMoney - count); }
void Base::AddRiviveMoney2(int count) { mc::setPrefs("revivemoney", currentReverseMoney + count); }
void Base::AddHellTicket(int count) { mc::setPrefs("currentTickets", currentTickets + count); }

void Base::setHellData(int id, int rate) {
  if (!InListRange(id, "setHellData")) return;
  hellDatas[id] = rate;
  StoreList(PrefKeys::strHellData, strHellData, hellDatas);
}

int Base::getHellData(int id) { return id >= 0 && id < SavedDataCodec::kListLength ? hellDatas[id] : 0; }

void Base::setShopData(int itemid, int count) {
  if (!InListRange(itemid, "setShopData")) return;
  shopDatas[itemid] += count;
  StoreList(PrefKeys::strShopData, strShopData, shopDatas);
}

void Base::setMaterialData(int skinid, int count) {
  if (!InListRange(skinid, "setMaterialData")) return;
  skinMaterial[skinid] += count;
  StoreList(PrefKeys::strMaterial, strMaterial, skinMaterial);
}

bool Base::hasGotSkin(int index) {
  return index >= 0 && index < static_cast<int>(strSkin.size()) && strSkin[index] == '1';
}

void Base::SetSkinData(int index, bool got) {
  if (index < 0 || index >= static_cast<int>(strSkin.size())) {
    Debug::LogWarning("Base: SetSkinData with skin " + std::to_string(index) + " outside the owned-skin text; ignored");
    return;
  }
  strSkin[index] = got ? '1' : '0';
  PlayerPrefs::SetString(PrefKeys::strSkin, strSkin);
}

// ---- Scene start -------------------------------------------------------

void Base::Start() { RunStartStep(); }

void Base::RunStartStep() {
  if (currentLevel + 1 > Config::Variable(Config::GiftStartLevel) && PlayerPrefs::GetInt(PrefKeys::GiftUIHasShow) == 0)
    PlayerPrefs::SetInt(PrefKeys::GiftUIHasShow, 1);
  if (mc::go2Next) {
    mc::go2Next = false;
    GameObject* cameraObject = GameObject::Find(MainCamera::kObjectName);
    if (auto* follow = cameraObject ? cameraObject->GetComponent<MainCamera>() : nullptr) follow->isFolloving = true;
    StartPlayFromScene();
    return;
  }
  ThemeChangeFirstPlatform();
  if (Theme* theme = CurrentTheme()) HidePlatformsObjectOnStart(static_cast<int>(theme->m_ThemeType));
}

// The UI's play action ends in StartGame; a scene without the UI controller
// still starts, so a won level never leaves the player on an unbuilt tower.
void Base::StartPlayFromScene() {
  if (UI* ui = UI::Instance()) {
    ui->GamePlay();
    return;
  }
  Debug::LogWarning("Base: the scene has no UI controller; the level starts without its play action");
  StartGame();
}

// ---- Level start and construction ---------------------------------------

void Base::StartGame() {
  startTime = SavedDataCodec::DateStamp(Clock::Now());
  PlayerPrefs::SetString(PrefKeys::startTime, startTime);
  deletePlatforms();
  GetBaseData();
  // A data error leaves a partial tower that must not be played: the ball keeps
  // waiting. Without spirit the shop is open and the start carries on.
  if (!CreateLevel() && dataError_) return;
  mc* ball = mc::Instance();
  if (ball) ball->setStartUp = true;
  forceCount = 0;
  showADCount = 0;
  for (auto key : {PrefKeys::FailCount, PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                   PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount})
    PlayerPrefs::SetInt(key, 0);
  mc::startTime = Clock::Now();
}

void Base::deletePlatforms() {
  for (std::size_t i = 1; i < platforms.size(); ++i)
    if (GameObject* p = platforms[i].get()) Destroy(p);
  // The entries go too: a second build would otherwise append behind stale
  // ones, and the ball walks the list by index.
  if (platforms.size() > 1) platforms.resize(1);
}

bool Base::HasSpiritToStart() {
  if (isInifiteSpirite || currentSpirit > 0) return true;
  Debug::Log("Base: no spirit left; the shop opens on page 1 and no tower is built");
  UI* ui = UI::Instance();
  if (ui && ui->shopShowControll)
    ui->shopShowControll->SetActive(true);
  else
    Debug::LogWarning("Base: the scene has no shop page switcher to open");
  return false;
}

bool Base::CreateLevel() {
  mc::stat = mc::PLAYING;
  mc::stageCoins = 0;
  const int L = currentLevel;
  dataError_ = false;
  if (!PlayerPrefs::HasKey(PrefKeys::isFirstPlay) && m_Beginer_RightLeft) m_Beginer_RightLeft->SetActive(true);
  if (!HasSpiritToStart()) return false;

  int row = 0;
  ChooseLevelTable(row);
  const CSV& table = *currentdata;
  theme_ = ChangeThemes::m_chooseTheme();
  building_ = true;
  // The tower's objects wake once the whole tower exists, as a loaded scene's
  // do: the decorations stripped right after each copy then never wake at all.
  World::BeginBatch();
  struct EndBuild {
    Base* self;
    ~EndBuild() {
      self->building_ = false;
      World::EndBatch();
    }
  } endBuild{this};

  const std::string manual = table.getString(row, "manual");
  std::vector<std::string> entries = manual.empty() ? std::vector<std::string>{} : SplitText(manual, '#');
  const bool handMade = entries.size() >= 3 || GameMode != 0;
  if (handMade && entries.size() < 3) entries = {"0", "0", "0"};
  int total = 0;
  if (!handMade) {
    const int sumRow = L > 300 ? Config::kLevelRows : row;
    for (int k = 1; k <= 10; ++k) total += table.getIntOr(sumRow, "degree" + std::to_string(k), 0);
    if (L >= 51) total += std::min(50, (L - 50) / 5);
    if (L >= 151) total += std::min(30, (L - 150) / 10);
    if (L >= 301) total += std::min(20, (L - 300) / 20);
  }
  gametype = table.getIntOr(row, "type", 0);
  currentColor = table.getIntOr(row, "color", 0);
  std::string boostField = table.getString(row, "boost");
  if (SplitText(boostField, '#').size() < 3) boostField = "0#0#0";

  const bool placed = handMade ? PlaceHandMadeLayers(entries, row) : PlaceGeneratedLayers(row, total);
  RunOutcome::layers = static_cast<int>(platforms.size()) - 1;
  if (!placed) return false;
  PlaceFinish();
  BuildColumn();
  if (!PlaceTableBoosts(boostField, row)) return false;
  if (GameMode == 0) addStageBuff();
  ShowBuiltTower();
  return true;
}

void Base::ChooseLevelTable(int& row) {
  Config& config = Config::Instance();
  if (mc::nextRewards == -1) {
    currentdata = &config.basedata();
    row = Config::LevelRow(currentLevel);
  } else {
    currentdata = &config.rewardsdata();
    row = mc::nextRewards;
  }
  if (GameMode != 0) {
    currentdata = &config.helldata();
    row = GameMode;
    UI* ui = UI::Instance();
    if (ui && ui->stageText) {
      ui->stageText->SetText(HellStageCaption(currentdata->getString(row, "name")));
      ui->stageText->gameObject()->SetActive(true);
    }
  }
  if (row < 1 || row >= currentdata->getCount())
    Debug::LogWarning("Base: " + currentdata->filename() + " has no row " + std::to_string(row) +
                      "; the level is built from empty cells");
}

const std::vector<Ref<GameObject>>& Base::TierList(int tier) const {
  switch (tier) {
    case 1:
      return begin;
    case 2:
      return easy;
    case 3:
      return mid;
    case 5:
      return harder;
    case 6:
      return hell;
    default:
      return hard;
  }
}

void Base::DataError(const std::string& field, int row, const std::string& problem) {
  dataError_ = true;
  Debug::LogError("Base: " + (currentdata ? currentdata->filename() : std::string("level table")) + " row " +
                  std::to_string(row) + " field \"" + field + "\": " + problem + "; construction stops here");
}

bool Base::RemovedByLevelType(const GameObject* child) const {
  if (gametype == 0) return IsTypeDecoration(child);
  if (gametype == 1) return TaggedAny(child, {"zhizhu", "fence", "warning labels", "miner lamp", "candy"});
  return gametype == 2 && TaggedAny(child, {"wall", "window", "candy", "zhizhu"});
}

bool Base::RemovedByTheme(const GameObject* child, int Type) {
  return (Type != 6 && child->CompareTag("dragonfruit")) || (Type == 5 && IsTypeDecoration(child)) ||
         (Type != 3 && child->CompareTag("chenshi")) || (Type != 4 && child->CompareTag("Fail_0"));
}

// Copying a layer costs about a microsecond per object, and the decoration
// rules remove most decorations of every copy right away. So each template is
// copied once per level type and theme into a stripped template, and the
// layers are copied from that: the tower ends up the same, at a third of the
// cost. The rules still run on every layer, and find nothing more to remove.
const GameObject* Base::StrippedTemplate(const GameObject* original) {
  if (!theme_ || gametype < 0 || gametype > 2) return original;
  const int key = gametype * 16 + static_cast<int>(theme_->m_ThemeType);
  if (key != strippedFor_) {
    for (auto& [from, copy] : stripped_) Destroy(copy.get());
    stripped_.clear();
    strippedFor_ = key;
  }
  for (const auto& [from, copy] : stripped_)
    if (from == original && copy) return copy.get();
  GameObject* copy = World::Instantiate(*original, nullptr, World::kTemplateScene);
  const int type = static_cast<int>(theme_->m_ThemeType);
  std::vector<GameObject*> doomed;
  for (Transform* t : copy->transform()->children())
    if (RemovedByLevelType(t->gameObject()) || RemovedByTheme(t->gameObject(), type)) doomed.push_back(t->gameObject());
  for (GameObject* child : doomed) {
    child->transform()->SetParent(nullptr, false);
    Destroy(child);
  }
  stripped_.emplace_back(original, copy);
  return copy;
}

void Base::OnDestroy() {
  for (auto& [from, copy] : stripped_) Destroy(copy.get());
  stripped_.clear();
}

GameObject* Base::PlaceLayer(const GameObject* layerTemplate, float angle) {
  GameObject* layer = Instantiate(layerTemplate, glm::vec3(0, currentYOffset, 0),
                                  glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)), transform());
  platforms.emplace_back(layer);
  return layer;
}

bool Base::PlaceHandMadeLayers(const std::vector<std::string>& entries, int row) {
  const std::vector<Ref<GameObject>>* list = &begin;
  int index = 1;
  float angle = 0;
  float spacing = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string field = "manual entry " + std::to_string(i) + " \"" + entries[i] + "\"";
    const auto parts = SplitText(entries[i], ':');
    if (parts.size() >= 3) {
      int tier = 0;
      if (!SavedDataCodec::ParseInt(parts[0], tier)) return DataError(field, row, "the tier is not a number"), false;
      if (!SavedDataCodec::ParseInt(parts[1], index)) return DataError(field, row, "the index is not a number"), false;
      if (!ParseDecimal(parts[2], angle)) return DataError(field, row, "the angle is not a number"), false;
      if (index < 0) return DataError(field, row, "the template index is negative"), false;
      tier = std::clamp(tier, 1, 6);
      list = &TierList(tier);
      spacing = RuleOf(tier).spacing;
    }
    if (index >= static_cast<int>(list->size())) index = 0;
    if (list->empty() || !(*list)[index]) return DataError(field, row, "the tier has no layer template"), false;
    HidePlatformsObject(static_cast<int>(i));
    GameObject* layer = PlaceLayer(StrippedTemplate((*list)[index].get()), angle);
    currentYOffset -= spacing;
    HidePlatformsObject(static_cast<int>(i) + 1);
    for (Transform* child : layer->transform()->children()) SkinChild(child->gameObject(), theme_);
  }
  return true;
}

void Base::EaseAfterFailures() {
  const int failures = PlayerPrefs::GetInt(PrefKeys::FailCount, 0);
  const int bless = Config::Variable(Config::FailBlessCount);
  if (failures <= bless) return;
  for (int pass = 0; pass < failures - 2 * bless; ++pass)
    for (int k = 10; k >= 3; --k)
      if (GradeCount[k] > 0) {
        --GradeCount[k];
        ++GradeCount[k - 1];
      }
}

bool Base::PlaceGeneratedLayers(int row, int total) {
  const int L = currentLevel;
  GradeCount = {};
  for (int k = 1; k <= 10; ++k) GradeCount[k] = currentdata->getIntOr(row, "degree" + std::to_string(k), 0);
  if (L >= 51) GradeCount[4] += std::min(50, (L - 50) / 5);
  if (L >= 151) GradeCount[5] += std::min(30, (L - 150) / 10);
  if (L >= 301) GradeCount[6] += std::min(20, (L - 300) / 20);
  if (L < 50) EaseAfterFailures();

  int i = 0;
  for (int k = 1; k <= 10; ++k) {
    if (GradeCount[k] < 1) continue;
    HidePlatformsObject(i);
    if (i >= total) continue;
    const auto& list = TierList(k);
    const TierRule rule = RuleOf(k);
    for (int n = 0; n < GradeCount[k] && i < total; ++n) {
      const int index = Random::Range(0, static_cast<int>(list.size()));
      if (list.empty() || !list[index]) {
        DataError("degree" + std::to_string(k), row, "the tier has no layer template");
        return false;
      }
      GameObject* layer = PlaceLayer(StrippedTemplate(list[index].get()), constructAngle);
      constructAngle += static_cast<float>(WalkStep(rule.stepFrom, rule.stepTo));
      currentYOffset -= rule.spacing;
      ++i;
      HidePlatformsObject(i);
      for (Transform* child : layer->transform()->children()) SkinChild(child->gameObject(), theme_);
    }
  }
  return true;
}

void Base::PlaceFinish() {
  constructAngle += static_cast<float>(WalkStep(90, 180));
  if (!finish) {
    Debug::LogError("Base: the scene sets no finish template; the tower has no finish");
    return;
  }
  PlaceLayer(finish.get(), constructAngle);
}

void Base::BuildColumn() {
  if (!theme_) return;
  if (!UnitGeom || !mainBranch) {
    Debug::LogError("Base: the scene sets no column segment or mainBranch; the tower has no column");
    return;
  }
  const int n = static_cast<int>(std::ceil(std::fabs(currentYOffset / 15.0f))) + 5;
  for (int j = 0; j < n; ++j) {
    GameObject* segment = Instantiate(UnitGeom.get(), mainBranch->transform());
    segment->transform()->SetPosition({0, 60.0f - 15.0f * j, 0});
    if (theme_->m_ClinderMat)
      if (auto* renderer = segment->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(theme_->m_ClinderMat);
    if (j == n - 1) segment->AddComponent<MeshClipFunctions>()->SetPlane(currentYOffset, glm::quat(1, 0, 0, 0));
  }
}

void Base::ShowBuiltTower() {
  mc* ball = mc::Instance();
  if (ball) ball->playFrontScenceEffect();
  ThemeChangeFirstPlatform();
  if (firstPlatform) firstPlatform->SetActive(true);
  if (mainBranch) mainBranch->SetActive(true);
  if (ball) ball->isActive = true;
  if (UI* ui = UI::Instance()) {
    if (ui->InfoBox) ui->InfoBox->SetActive(GameMode == 0);
    if (ui->HelInfoBox) ui->HelInfoBox->SetActive(GameMode != 0);
    if (ui->gameScence) ui->gameScence->SetActive(true);
  }
}

// ---- Skinning and decorations -------------------------------------------

Theme* Base::CurrentTheme() const { return building_ ? theme_ : ChangeThemes::m_chooseTheme(); }

void Base::SkinChild(GameObject* child, const Theme* theme) const {
  if (!theme) return;
  const std::shared_ptr<Material>* material = child->CompareTag("Untagged")  ? &theme->m_Panzi
                                              : child->CompareTag("Fail")    ? &theme->m_DiePanzi
                                              : child->CompareTag("chenshi") ? &theme->x_Panzi
                                                                             : nullptr;
  if (!material || !*material) return;
  if (auto* renderer = child->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(*material);
}

// The decoration rules cannot run without a theme: its type decides them.
int Base::ThemeTypeOrLog(const char* step) {
  if (Theme* theme = CurrentTheme()) return static_cast<int>(theme->m_ThemeType);
  if (!toldNoTheme_) Debug::LogError(std::string("Base: no theme is chosen; ") + step + " keeps every decoration");
  toldNoTheme_ = true;
  return -1;
}

void Base::HidePlatformsObject(int platcount) {
  if (platcount < 0 || platcount >= static_cast<int>(platforms.size()) || !platforms[platcount]) return;
  if (gametype < 0 || gametype > 2) return;
  const int type = ThemeTypeOrLog("the level-type rule");
  if (type < 0) return;
  for (Transform* t : platforms[platcount]->transform()->children()) {
    GameObject* child = t->gameObject();
    if (RemovedByLevelType(child)) Remove(child);
    HidePlatformPer(type, child);
  }
}

void Base::HidePlatformPer(int Type, GameObject* child) {
  if (!child) return;
  // The hazard variant goes by the current theme, not by the type asked about.
  Theme* theme = CurrentTheme();
  const int fail0Type = theme ? static_cast<int>(theme->m_ThemeType) : -1;
  if (child->CompareTag("Fail_0") ? RemovedByTheme(child, fail0Type) : RemovedByTheme(child, Type)) Remove(child);
}

void Base::HidePlatformsObjectOnStart(int Type) {
  if (platforms.empty() || !platforms[0]) return;
  if (Type != 0 && Type != 1 && Type != 2) return;
  for (Transform* t : platforms[0]->transform()->children()) {
    GameObject* child = t->gameObject();
    if (Type != 0 && IsTypeDecoration(child)) child->SetActive(false);
    HidePlatformPer(Type, child);
  }
}

void Base::ThemeChangeFirstPlatform() {
  if (!firstPlatform) return;
  Theme* theme = CurrentTheme();
  const int type = ThemeTypeOrLog("the first platform");
  for (Transform* t : firstPlatform->transform()->children()) {
    SkinChild(t->gameObject(), theme);
    if (type >= 0) HidePlatformPer(type, t->gameObject());
  }
}

// ---- Pickups -------------------------------------------------------------

void Base::PlacePickup(const Ref<GameObject>& pickup, int entry, float degrees) {
  if (!pickup || entry < 0 || entry >= static_cast<int>(platforms.size()) || !platforms[entry]) return;
  Transform* layer = platforms[entry]->transform();
  // On the ball's path round the tower's axis. The ball's own x and z are not
  // subtracted: the ball sits on that path, so the difference would put the
  // pickup in the column or beside the tower.
  const float r = degrees * 3.1415927f / 180.0f;
  const glm::vec3 at(8.0f * std::cos(r), layer->position().y + 5.0f, 8.0f * std::sin(r));
  Instantiate(pickup.get(), at, glm::quat(1, 0, 0, 0), layer);
}

void Base::PlacePickupInRange(const Ref<GameObject>& pickup, int fromEntry, int toEntry) {
  if (toEntry <= fromEntry) return;
  const int entry = Random::Range(fromEntry, toEntry);
  PlacePickup(pickup, entry, Random::Range(0.0f, 360.0f));
}

bool Base::PlaceTableBoosts(const std::string& boostField, int row) {
  const auto fields = SplitText(boostField, '#');
  int count = 0;
  if (!SavedDataCodec::ParseInt(fields[2], count)) {
    DataError("boost \"" + boostField + "\"", row, "the boost count is not a number");
    return false;
  }
  if (count > kMaxPickupsPerKind) {
    Debug::LogWarning("Base: " + currentdata->filename() + " row " + std::to_string(row) + " asks for " +
                      std::to_string(count) + " boosts; " + std::to_string(kMaxPickupsPerKind) + " are placed");
    count = kMaxPickupsPerKind;
  }
  const int n = static_cast<int>(platforms.size());
  for (int b = 0; b < count; ++b) PlacePickupInRange(boost, n * 5 / 100, n * 85 / 100);
  return true;
}

void Base::addStageBuff() {
  const int n = static_cast<int>(platforms.size());
  if (n < 6) return;
  const int L = currentLevel;
  if (L >= 4 && L <= 8)
    PlacePickup(boost, L - 3, 270);
  else if (L >= 9)
    PlacePickupInRange(boost, 6, n - 6);
  if (L >= 48) PlacePickupInRange(flash, 6, n - 6);

  const int got = PlayerPrefs::GetInt(PrefKeys::GotPumpinCount, 0);
  for (int placed = 0; placed < Config::Variable(Config::PumpinBoxCount) - got; ++placed) {
    if (placed == kMaxPickupsPerKind) {
      Debug::LogWarning("Base: PumpinBoxCount asks for more than " + std::to_string(kMaxPickupsPerKind) +
                        " pumpkins; no more are placed");
      break;
    }
    PlacePickupInRange(pumpin, 2, n - 2);
  }
}

// ---- Rotation --------------------------------------------------------------

void Base::Update() {
  const PerformanceRecoder::Section timing("Base");
  mc* ball = mc::Instance();
  if (!ball && !toldNoBall_) {
    Debug::LogWarning("Base: the scene has no ball controller; the tower does not turn");
    toldNoBall_ = true;
  }
  if (ball && ball->isActive) {
    UpdateInput();
    const float dt = Time::deltaTime();
    currentAngleSpeed += (0.0f - currentAngleSpeed) * std::min(1.0f, 5.0f * dt);
    currentAngle += currentAngleSpeed * dt;
    currentAngle2 = currentAngle;
    transform()->SetLocalRotation(glm::angleAxis(glm::radians(currentAngle), glm::vec3(0, 1, 0)));
  }
}

bool Base::TakesInput() {
  const mc* ball = mc::Instance();
  if (!ball || mc::stat == mc::ADING || !ball->isGameStarted) return false;
  if (const UI* ui = UI::Instance()) {
    if (ui->messagebox && ui->messagebox->activeSelf()) return false;
    if (ui->ShopBox && ui->ShopBox->activeSelf()) return false;
  }
  return true;
}

void Base::UpdateInput() {
  if (!TakesInput()) return;
  const float x = Input::mousePosition().x;
  if (Input::GetMouseButtonDown(0)) {
    speedHistory.clear();
    currentAngleSpeed = 0;
    startPosX = x;
  } else if (Input::GetMouseButton(0)) {
    const float d = std::min(std::fabs(x - startPosX), maxRotSpeed);
    const float f = d / static_cast<float>(std::max(1, Input::screenWidth()));
    const float s = x - startPosX >= 0 ? 1.0f : -1.0f;
    currentAngleSpeed = 0;
    speedHistory.push_back(f > minSwipeDistX ? -(f * s * rotateSpeed) : 0.0f);
    if (speedHistory.size() >= 5) speedHistory.erase(speedHistory.begin());
    currentAngle -= f * s * rotateSpeed;
    currentAngle2 = currentAngle;
    startPosX = x;
  } else if (Input::GetMouseButtonUp(0)) {
    if (std::fabs(x - startPosX) > minSwipeDistX) {
      float sum = 0;
      for (float v : speedHistory) sum += v;
      currentAngleSpeed = 6 * sum;
      speedHistory.clear();
      startPosX = x;
    }
  }
}

void Base::Revive(int) {
  currentAngle = 0;
  currentAngle2 = 0;
}

void Base::UISetSkin(int id) {
  GameObject* holder = GameObject::Find(SkinsListInfo::kObjectName);
  SkinsListInfo* list = holder ? holder->GetComponent<SkinsListInfo>() : nullptr;
  if (list && (id < 0 || id >= static_cast<int>(list->Skins.size()))) {
    Debug::LogWarning("Base.UISetSkin: no skin " + std::to_string(id) + "; the worn skin stays");
    return;
  }
  SkinsListInfo::ShowSkin(id);
  currentSkin = id;
  PlayerPrefs::SetInt(PrefKeys::currentSkin, id);
}

std::string Base::HellStageCaption(const std::string& name) {
  return name.empty() ? name : LanguageLocalizationManager::TextOr(name, name);
}
