#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/SavedDataCodec.h"
#include "core/SingletonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CSV;
class Theme;

// The level manager of the game scene, on the tower root: every layer is its
// child, so turning this object turns the tower. It holds the player's saved
// data (class-wide fields that outlive scene reloads, loaded when the
// component is created and when a level starts; every currency change goes
// through mc::setPrefs), builds the level's tower when play starts and turns
// it from the player's sideways drag.
class Base : public SingletonManager<Base> {
 public:
  Base();
  void Awake() override;
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Loads every saved value into the class-wide fields, counting a new launch day.
  void GetBaseData();

  // Adds spirit (a negative count spends it); capped, the result stops at
  // SpiritMax but a stock already above it is kept.
  static void AddUserSprite(int count, bool bMaxLimit);
  // Spends revive tokens (the amount is subtracted).
  static void AddRiviveMoney(int count);
  // Adds revive tokens.
  static void AddRiviveMoney2(int count);
  // Adds hell tickets.
  static void AddHellTicket(int count);
  // Records a hell stage's best progress and stores the list.
  static void setHellData(int id, int rate);
  // A hell stage's best progress; 0 outside 0 to 19.
  static int getHellData(int id);
  // Adds purchases of a gift-shop row and stores the list.
  static void setShopData(int itemid, int count);
  // Adds material to a skin and stores the list.
  static void setMaterialData(int skinid, int count);
  // True when the owned-skin text marks skin index as owned.
  static bool hasGotSkin(int index);
  // Marks skin index as owned or not, stores the owned-skin text and refreshes the shown skin list.
  static void SetSkinData(int index, bool got);

  // Starts a level: stamps the start, clears the old tower, reloads the saved
  // data, builds the tower and resets the per-level counters. Runs once per
  // load of the game scene.
  void StartGame();
  // Builds the tower of the current level. False when construction stopped
  // early: no spirit (the shop opens) or a data error of the level table. A
  // level of no layers or more than kMaxLayers is not started at all: nothing
  // is built and the play state is left as it was.
  bool CreateLevel();
  static constexpr int kMaxLayers = 500;
  // Destroys the objects of every tower entry after the first platform.
  void deletePlatforms();
  // The level-type decoration rules on the children of tower entry platcount (none when out of range).
  void HidePlatformsObject(int platcount);
  // The theme decoration rules on one child.
  void HidePlatformPer(int Type, GameObject* child);
  // The start-of-scene decoration rules on the children of the first tower entry.
  void HidePlatformsObjectOnStart(int Type);
  // Re-skins the first platform's children and strips those the theme does not keep.
  void ThemeChangeFirstPlatform();
  // The level's own pickups (normal play only): the early boost, the flash, the pumpkins.
  void addStageBuff();

  // Whether the tower takes the pointer's drag now: the ball has started, no ad plays, no message or shop box is open.
  static bool TakesInput();
  // The pointer handling of the tower rotation (called from the frame step).
  void UpdateInput();
  // Wears skin id: shows its model, makes it current and stores it; an id outside the skin list changes nothing.
  static void UISetSkin(int id);
  // Shows skin id for a try-on; the worn skin stays (an id outside the skin list changes nothing).
  static void UITestSkin(int id);
  // Reads the owned skins, the worn skin and the skin pieces from the store into the class-wide fields; a
  // damaged list gives a new player's skins, or keeps the pieces counted so far.
  static void LoadSkinState();
  // Reads what the skins' unlock conditions count (the stage, the depth, the login days) without loading a
  // level: for the skin list outside the game scene.
  static void LoadSkinProgress();
  // The caption of a hell stage: its name's localized text when the table has the name as a key, else the name.
  static std::string HellStageCaption(const std::string& name);

  // Turns the tower back to angle 0 when the ball revives (index is not used).
  void Revive(int index);

  static inline int currentLevel = 0;
  static inline int currentTickets = 0;
  static inline int currentDepth = 0;
  static inline int noadboxCount = 0;
  static inline std::string currentName;
  static inline int currentColor = 0;
  static inline int gametype = 0;
  static inline int GameMode = 0;
  static inline int currentSpirit = 0;
  static inline int currentCoin = 0;
  static inline int currentDiamond = 0;
  static inline int currentCrown = 0;
  static inline int currentReverseMoney = 0;
  static inline int forceCount = 0;
  static inline int showADCount = 0;
  static inline std::string startTime;
  static inline std::string firstTime;
  static inline std::string lastTime;
  static inline int currentSkin = 0;
  static inline int loginDays = 0;
  static inline int rewardsGot = 0;
  static inline int rewardsTimes = 0;
  static inline std::string lastrewards;
  static inline std::string strSkin{SavedDataCodec::kNewPlayerSkins};
  static inline bool isNoAds = false;
  static inline bool isInifiteRevive = false;
  static inline bool isInifiteSpirite = false;
  static inline bool gotHWGift = false;
  static inline SavedDataCodec::IntList skinMaterial{};
  static inline std::string strMaterial{SavedDataCodec::kZeroList};
  static inline SavedDataCodec::IntList shopDatas{};
  static inline std::string strShopData{SavedDataCodec::kZeroList};
  static inline SavedDataCodec::IntList hellDatas{};
  static inline std::string strHellData{SavedDataCodec::kZeroList};
  static inline int testedSkinStat = 0;
  static inline int testSkinLevel = 0;
  static inline int crazyStat = 0;
  static inline std::string strOnlineSet = "0";
  // Copy of currentAngle for readers without the scene's Base.
  static inline float currentAngle2 = 0;
  // Puts every class-wide field above back to its value at start-up (what a
  // new player without saves has before the saved data loads).
  static void ResetClassState();

  // Scene switch: wipe spirit, revive tokens, skins and the lists at creation (debugging).
  bool reset = false;
  // The level table in use (owned by Config, which keeps it for the process).
  const CSV* currentdata = nullptr;
  // The tower, top to bottom: the first platform, the layers, the finish.
  std::vector<Ref<GameObject>> platforms;

  // Scene references of construction.
  Ref<GameObject> firstPlatform;
  Ref<GameObject> finish;
  Ref<GameObject> mainBranch;
  Ref<GameObject> UnitGeom;
  Ref<GameObject> m_Beginer_RightLeft;
  Ref<GameObject> boost;
  Ref<GameObject> flash;
  Ref<GameObject> pumpin;
  // Layer templates of the difficulty tiers 1 to 6.
  std::vector<Ref<GameObject>> begin, easy, mid, hard, harder, hell;

  // Height of the next layer; construction only lowers it.
  float currentYOffset = 0;
  // Turn of the next generated layer about the vertical axis, in degrees; it keeps accumulating.
  float constructAngle = 0;
  // Layers per tier (entries 1 to 10 used).
  std::array<int, 15> GradeCount{};

  // Tower rotation: angle and free spin in degrees (per second), the pointer x of the last input frame.
  float currentAngle = 0;
  float currentAngleSpeed = 0;
  float startPosX = 0;
  // The last drag samples (at most 4), in degrees per frame.
  std::vector<float> speedHistory;
  // Degrees per full screen width of drag; largest pointer movement counted per frame, in pixels;
  // the sample threshold (fraction of the screen width) and the release threshold (pixels).
  float rotateSpeed = 360;
  float maxRotSpeed = 120;
  float minSwipeDistX = 0.005f;

 private:
  static void LoadList(std::string_view key, std::string& text, SavedDataCodec::IntList& values);
  static void StoreList(std::string_view key, std::string& text, const SavedDataCodec::IntList& values);
  static bool InListRange(int index, const char* operation);
  static int StoredCount(std::string_view key, int defaultValue = 0);
  static void CountLaunchDay(const std::string& now);
  void PreviewLevelTable();
  // The ball's score and level labels and the stage caption, by the previewed level type.
  void DressForLevelType();
  void HideMenuDecorations();

  void RunStartStep();
  void StartPlayFromScene();
  bool HasSpiritToStart();
  // What the level's table row asks for, worked out before anything is built.
  struct LevelPlan {
    std::vector<std::string> entries;
    bool handMade = false;
    int total = 0;
    int layers = 0;
  };
  const CSV& LevelTable(int& row) const;
  LevelPlan PlanLevel(const CSV& table, int row);
  bool LayerCountPlayable(const CSV& table, int row, int layers);
  void ChooseLevelTable(int& row);
  bool PlaceHandMadeLayers(const std::vector<std::string>& entries, int row);
  bool PlaceGeneratedLayers(int row, int total);
  void EaseAfterFailures();
  GameObject* PlaceLayer(const GameObject* layerTemplate, float angle);
  const GameObject* StrippedTemplate(const GameObject* original);
  bool RemovedByLevelType(const GameObject* child) const;
  static bool RemovedByTheme(const GameObject* child, int Type);
  void PlaceFinish();
  void BuildColumn();
  bool PlaceTableBoosts(const std::string& boostField, int row);
  void PlacePickup(const Ref<GameObject>& pickup, int entry, float degrees);
  void PlacePickupInRange(const Ref<GameObject>& pickup, int fromEntry, int toEntry);
  void ShowBuiltTower();
  void SkinChild(GameObject* child, const Theme* theme) const;
  Theme* CurrentTheme() const;
  int ThemeTypeOrLog(const char* step);
  const std::vector<Ref<GameObject>>& TierList(int tier) const;
  void DataError(const std::string& field, int row, const std::string& problem);

  // The theme chosen when the current build started: looked up once per build,
  // because the lookup walks the scene and the decoration rules run per layer.
  Theme* theme_ = nullptr;
  bool building_ = false;
  // Set when the level table stopped the last build.
  bool dataError_ = false;
};
