/*
 * Starts a level and builds its tower from one table row. StartGame clears the old layers, reloads
 * the saved data and calls CreateLevel, which plans and checks the layer count before it places
 * layers, finish, column and pickups from top to bottom. The placing steps share currentYOffset,
 * the height of the next piece, and platforms, where entry 0 is the first platform and each new
 * piece is appended. PlanLevel must fill GradeCount before PlaceGeneratedLayers uses it.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellQuote.h"
#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "core/Saturating.h"
#include "core/TextParse.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/ShopShowControll.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"
#include "tower/BaseInternal.h"
#include "tower/ChangeThemes.h"
#include "tower/MeshClipFunctions.h"
#include "tower/StrippedLayerCache.h"
#include "tower/Theme.h"
#include "ui/UI.h"

using namespace BaseInternal;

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

// Zero counts as positive, which makes WalkStep's draw of -5 to 4 an even split: five values turn
// one way and five the other.
int Sign(int r) { return r >= 0 ? 1 : -1; }

// One random walk step: a random direction times a random size from the range.
int WalkStep(int from, int to) { return Sign(Random::Range(-5, 5)) * Random::Range(from, to); }
}  // namespace

void Base::StartGame() {
  startTime = SavedDataCodec::DateStamp(Clock::Now());
  PlayerPrefs::SetString(PrefKeys::startTime, startTime);
  deletePlatforms();
  // Must come before CreateLevel, which reads the current level and the spirit from these fields.
  GetBaseData();
  // A data error leaves a partial tower that must not be played: the ball keeps
  // waiting. Without spirit the shop is open and the start carries on.
  if (!CreateLevel() && dataError_) return;
  mc* ball = mc::Instance();
  if (ball) ball->setStartUp = true;
  forceCount = 0;
  showADCount = 0;
  // Reset only after the build, because EaseAfterFailures reads FailCount while the level is
  // planned.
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

// Returns false without setting dataError_, which is how StartGame tells an empty spirit stock
// from a broken table.
bool Base::HasSpiritToStart() {
  if (isInifiteSpirite || currentSpirit > 0) return true;
  Debug::Log("Base: no spirit left; the shop opens on page 1 and no tower is built");
  UI* ui = UI::Instance();
  if (ui && ui->shopShowControll)
    ui->shopShowControll->ShowShop(1);
  else
    Debug::LogWarning("Base: the scene has no shop page switcher to open");
  return false;
}

bool Base::CreateLevel() {
  dataError_ = false;
  int row = 0;
  const CSV& planned = LevelTable(row);
  const LevelPlan plan = PlanLevel(planned, row);
  // Comes before the play state changes and before the spirit check, so an unplayable row never
  // opens the shop.
  if (!LayerCountPlayable(planned, row, plan.layers)) return false;
  mc::stat = mc::PLAYING;
  mc::stageCoins = 0;
  if (!PlayerPrefs::HasKey(PrefKeys::isFirstPlay) && m_Beginer_RightLeft) m_Beginer_RightLeft->SetActive(true);
  if (!HasSpiritToStart()) return false;

  ChooseLevelTable(row);
  const CSV& table = *currentdata;
  // Looked up before building_ is set, because from then on CurrentTheme returns theme_.
  theme_ = ChangeThemes::m_chooseTheme();
  building_ = true;
  // The tower's objects wake once the whole tower exists, as a loaded scene's
  // do: the decorations stripped right after each copy then never wake at all.
  World::BeginBatch();
  // The destructor runs on every return below, so a build that stops early still closes the batch
  // and goes back to live theme lookups.
  struct EndBuild {
    Base* self;
    ~EndBuild() {
      self->building_ = false;
      World::EndBatch();
    }
  } endBuild{this};

  // Set before the first layer is placed, since the stripping rules and the template cache key
  // read it.
  gametype = table.getIntOr(row, "type", 0);
  currentColor = table.getIntOr(row, "color", 0);
  std::string boostField = table.getString(row, "boost");
  // A cell with fewer than three parts is replaced whole: "5#2" is read as "0#0#0".
  if (SplitText(boostField, '#').size() < 3) boostField = "0#0#0";

  const bool placed = plan.handMade ? PlaceHandMadeLayers(plan.entries, row) : PlaceGeneratedLayers(row, plan.total);
  // Counted before the finish joins the list: 13 entries mean 12 layers. A build that failed
  // midway records the layers it placed.
  RunOutcome::layers = static_cast<int>(platforms.size()) - 1;
  if (!placed) return false;
  PlaceFinish();
  BuildColumn();
  if (!PlaceTableBoosts(boostField, row)) return false;
  if (GameMode == 0) addStageBuff();
  ShowBuiltTower();
  return true;
}

const CSV& Base::LevelTable(int& row) const {
  Config& config = Config::Instance();
  // A hell stage takes precedence over a pending reward row; with neither, the row follows the
  // current level. GameMode and mc::nextRewards serve directly as row numbers.
  if (GameMode != 0) {
    row = GameMode;
    return config.helldata();
  }
  if (mc::nextRewards == -1) {
    row = Config::LevelRow(currentLevel);
    return config.basedata();
  }
  row = mc::nextRewards;
  return config.rewardsdata();
}

// Hostile cells must not overflow the sums: every count saturates at the int maximum.
Base::LevelPlan Base::PlanLevel(const CSV& table, int row) {
  const int L = currentLevel;
  LevelPlan plan;
  const std::string manual = table.getString(row, "manual");
  if (!manual.empty()) plan.entries = SplitText(manual, '#');
  // Normal play ignores a manual cell of one or two entries and generates the level. A hell stage
  // is never generated: a short cell becomes three "0" entries, which PlaceHandMadeLayers fills
  // from the first tier.
  plan.handMade = plan.entries.size() >= 3 || GameMode != 0;
  if (plan.handMade) {
    if (plan.entries.size() < 3) plan.entries = {"0", "0", "0"};
    plan.layers = static_cast<int>(std::min<std::size_t>(plan.entries.size(), std::numeric_limits<int>::max()));
    return plan;
  }
  // Past level 300 the total comes from the row kLevelRows, while the tier counts below still come
  // from the level's own row.
  const int sumRow = L > 300 ? Config::kLevelRows : row;
  for (int k = 1; k <= 10; ++k)
    plan.total = Saturating::Add(plan.total, table.getIntOr(sumRow, "degree" + std::to_string(k), 0));
  // The integer divisions make the extras grow in steps. Level 200 gets (200 - 50) / 5 = 30 and
  // (200 - 150) / 10 = 5, so 35 more layers; the first extra comes at level 55.
  if (L >= 51) plan.total = Saturating::Add(plan.total, std::min(50, (L - 50) / 5));
  if (L >= 151) plan.total = Saturating::Add(plan.total, std::min(30, (L - 150) / 10));
  if (L >= 301) plan.total = Saturating::Add(plan.total, std::min(20, (L - 300) / 20));

  GradeCount = {};
  for (int k = 1; k <= 10; ++k) GradeCount[k] = table.getIntOr(row, "degree" + std::to_string(k), 0);
  // The same extras as in the total, given to tiers 4, 5 and 6, so both sides grow by the same
  // amount.
  if (L >= 51) GradeCount[4] = Saturating::Add(GradeCount[4], std::min(50, (L - 50) / 5));
  if (L >= 151) GradeCount[5] = Saturating::Add(GradeCount[5], std::min(30, (L - 150) / 10));
  if (L >= 301) GradeCount[6] = Saturating::Add(GradeCount[6], std::min(20, (L - 300) / 20));
  if (L < 50) EaseAfterFailures();
  // Construction skips the tiers below 1 and stops at the total.
  int tiers = 0;
  for (int k = 1; k <= 10; ++k)
    if (GradeCount[k] > 0) tiers = Saturating::Add(tiers, GradeCount[k]);
  // The smaller number wins because PlaceGeneratedLayers stops at either. Cells of 5, -2 and 4 sum
  // to a total of 7 but offer 9 layers, so 7 are built.
  plan.layers = std::max(0, std::min(plan.total, tiers));
  return plan;
}

// Checked before anything is built: a tower of no layers is "won" by falling
// onto the finish, and a runaway count builds layers until memory runs out.
bool Base::LayerCountPlayable(const CSV& table, int row, int layers) {
  if (layers >= 1 && layers <= kMaxLayers) return true;
  // Makes StartGame return before it releases the ball.
  dataError_ = true;
  RunOutcome::layers = 0;
  Debug::LogErrorOnce(table.onceKey("Base.layers:" + std::to_string(row) + ":" + std::to_string(layers)),
                      "Base: " + table.where(row) + ": the level would have " + std::to_string(layers) +
                          " layers, a level has 1 to " + std::to_string(kMaxLayers) + "; it is not started");
  return false;
}

void Base::ChooseLevelTable(int& row) {
  // From here DataError can name the table, and the row is set again to match it.
  currentdata = &LevelTable(row);
  if (GameMode != 0) {
    UI* ui = UI::Instance();
    if (ui && ui->stageText) {
      ui->stageText->SetText(HellStageCaption(currentdata->getString(row, "name")));
      ui->stageText->gameObject()->SetActive(true);
    }
  }
  if (row < 1 || row >= currentdata->getCount())
    Debug::LogWarningOnce(currentdata->onceKey("Base.row:" + std::to_string(row)),
                          "Base: " + currentdata->where() + " has no row " + std::to_string(row) +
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
    // These cases must pair up with those in RuleOf, or a layer would be spaced by another tier's
    // rule.
    default:
      return hard;
  }
}

void Base::DataError(const std::string& field, int row, const std::string& problem) {
  dataError_ = true;
  Debug::LogError("Base: " + (currentdata ? currentdata->filename() : std::string("level table")) + " row " +
                  std::to_string(row) + " field \"" + field + "\": " + problem + "; construction stops here");
}

// The key names the combination of level type and theme type whose rules strip the copy.
const GameObject* Base::StrippedTemplate(const GameObject* original) {
  // With no theme or an unknown level type no rule applies, so the unstripped template is copied.
  if (!theme_ || gametype < 0 || gametype > 2 || !original) return original;
  const int type = static_cast<int>(theme_->m_ThemeType);
  // Level type 2 with theme type 5 gives key 37. Keys stay distinct while theme types are below
  // 16; a larger one would share the copy of another combination.
  return StrippedLayerCache::Get(*original, gametype * 16 + type, [this, type](const GameObject& child) {
    return RemovedByLevelType(&child) || RemovedByTheme(&child, type);
  });
}

// Leaves currentYOffset alone: the layer loops lower it by the tier's spacing, and the finish then
// lands at the height they reached.
GameObject* Base::PlaceLayer(const GameObject* layerTemplate, float angle) {
  GameObject* layer = Instantiate(layerTemplate, glm::vec3(0, currentYOffset, 0),
                                  glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)), transform());
  platforms.emplace_back(layer);
  return layer;
}

// An entry reads tier:index:angle, and one with fewer than three parts repeats the previous
// values. In "3:2:45#0" the second layer is again template 2 of tier 3 at 45 degrees. Angles are
// absolute here, unlike the running constructAngle of generated levels.
bool Base::PlaceHandMadeLayers(const std::vector<std::string>& entries, int row) {
  const std::vector<Ref<GameObject>>* list = &begin;
  int index = 1;
  float angle = 0;
  float spacing = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string field = "manual entry " + std::to_string(i) + " " + CellQuote::Of(entries[i]);
    const auto parts = SplitText(entries[i], ':');
    if (parts.size() >= 3) {
      int tier = 0;
      if (!TextParse::ParseStoredInt(parts[0], tier)) return DataError(field, row, "the tier is not a number"), false;
      if (!TextParse::ParseStoredInt(parts[1], index)) return DataError(field, row, "the index is not a number"), false;
      if (!TextParse::ParseStoredFloat(parts[2], angle))
        return DataError(field, row, "the angle is not a number"), false;
      if (index < 0) return DataError(field, row, "the template index is negative"), false;
      // Out-of-range tiers are pulled in rather than refused: 0 builds as tier 1 and 9 as tier 6.
      tier = std::clamp(tier, 1, 6);
      list = &TierList(tier);
      spacing = RuleOf(tier).spacing;
    }
    // An index past the end falls back to the first template, and the 0 carries over to shorter
    // entries that follow.
    if (index >= static_cast<int>(list->size())) index = 0;
    if (list->empty() || !(*list)[index]) return DataError(field, row, "the tier has no layer template"), false;
    HidePlatformsObject(static_cast<int>(i));
    GameObject* layer = PlaceLayer(StrippedTemplate((*list)[index].get()), angle);
    currentYOffset -= spacing;
    // Entry 0 is the first platform, so the layer of manual entry i sits at i + 1.
    HidePlatformsObject(static_cast<int>(i) + 1);
    for (Transform* child : layer->transform()->children()) SkinChild(child->gameObject(), theme_);
  }
  return true;
}

void Base::EaseAfterFailures() {
  const int failures = PlayerPrefs::GetInt(PrefKeys::FailCount, 0);
  const int bless = Config::Variable(Config::FailBlessCount);
  if (failures <= bless) return;
  // With a setting of 3, 8 failures give 8 - 2 * 3 = 2 passes. A result of zero or less leaves the
  // counts as they are.
  const int passes = Saturating::Sub(failures, Saturating::Mul(2, bless));
  for (int pass = 0; pass < passes; ++pass) {
    bool moved = false;
    // Running downward lets one layer fall through several tiers in a single pass, because each
    // count raised is visited next. Counts of 4, 2 and 1 in tiers 3, 4 and 5 become 4, 2 and 0,
    // and tier 2 gains one. The number of layers stays the same.
    for (int k = 10; k >= 3; --k)
      if (GradeCount[k] > 0) {
        --GradeCount[k];
        GradeCount[k - 1] = Saturating::Add(GradeCount[k - 1], 1);
        moved = true;
      }
    // Everything is down at tiers 1 and 2: more passes change nothing.
    if (!moved) break;
  }
}

bool Base::PlaceGeneratedLayers(int row, int total) {
  int i = 0;
  for (int k = 1; k <= 10; ++k) {
    if (GradeCount[k] < 1) continue;
    HidePlatformsObject(i);
    if (i >= total) continue;
    const auto& list = TierList(k);
    const TierRule rule = RuleOf(k);
    for (int n = 0; n < GradeCount[k] && i < total; ++n) {
      const int index = Random::Range(0, static_cast<int>(list.size()));
      // Emptiness is tested first, as an empty list has no element to read at any index.
      if (list.empty() || !list[index]) {
        DataError("degree" + std::to_string(k), row, "the tier has no layer template");
        return false;
      }
      GameObject* layer = PlaceLayer(StrippedTemplate(list[index].get()), constructAngle);
      // Turned after placing, so the step applies to the next layer. In tier 1 that layer stands
      // 20 to 59 degrees to either side and 15 lower.
      constructAngle += static_cast<float>(WalkStep(rule.stepFrom, rule.stepTo));
      currentYOffset -= rule.spacing;
      // Raised before the call below, so i is the new layer's own place in platforms.
      ++i;
      HidePlatformsObject(i);
      for (Transform* child : layer->transform()->children()) SkinChild(child->gameObject(), theme_);
    }
  }
  return true;
}

void Base::PlaceFinish() {
  constructAngle += static_cast<float>(WalkStep(90, 180));
  // A missing finish is logged but does not fail the build: the column and pickups still follow.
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
  // The five extra segments cover the 60 units above the tower and one more step. At a finish
  // height of -100 this gives 7 + 5 = 12 segments, from 60 down to 60 - 15 * 11 = -105, just past
  // the finish.
  const int n = static_cast<int>(std::ceil(std::fabs(currentYOffset / 15.0f))) + 5;
  for (int j = 0; j < n; ++j) {
    GameObject* segment = Instantiate(UnitGeom.get(), mainBranch->transform());
    segment->transform()->SetPosition({0, 60.0f - 15.0f * j, 0});
    if (theme_->m_ClinderMat)
      if (auto* renderer = segment->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(theme_->m_ClinderMat);
    // Only the lowest segment is given a clip plane, set at the finish height.
    if (j == n - 1) segment->AddComponent<MeshClipFunctions>()->SetPlane(currentYOffset, glm::quat(1, 0, 0, 0));
  }
}

void Base::ShowBuiltTower() {
  mc* ball = mc::Instance();
  if (ball) ball->playFrontScenceEffect();
  // Runs while building_ is still set, so the first platform gets the same theme as the layers.
  ThemeChangeFirstPlatform();
  if (firstPlatform) firstPlatform->SetActive(true);
  if (mainBranch) mainBranch->SetActive(true);
  if (ball) ball->isActive = true;
  if (UI* ui = UI::Instance()) {
    // The two boxes are switched as opposites, so a hell stage hides the normal one and the
    // reverse.
    if (ui->InfoBox) ui->InfoBox->SetActive(GameMode == 0);
    if (ui->HelInfoBox) ui->HelInfoBox->SetActive(GameMode != 0);
    if (ui->gameScence) ui->gameScence->SetActive(true);
  }
}

std::string Base::HellStageCaption(const std::string& name) {
  // An empty name skips the lookup and gives an empty caption.
  return name.empty() ? name : LanguageLocalizationManager::TextOr(name, name);
}
