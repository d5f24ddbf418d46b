#pragma once
#include <string>
#include <vector>

#include "core/SavedDataCodec.h"
#include "core/SingletonManager.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CSV;

// The level manager of the game scene. This part holds the player's saved
// data: class-wide fields that outlive scene reloads, loaded from the
// settings store when the component is created and when a level starts.
// Every currency change goes through mc::setPrefs.
class Base : public SingletonManager<Base> {
 public:
  void Awake() override;
  void RemapReferences(const CloneMap& map) override;

  // Loads every saved value into the class-wide fields, counting a new launch day.
  void GetBaseData();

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
  // Marks skin index as owned or not and stores the owned-skin text.
  static void SetSkinData(int index, bool got);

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

  // Scene switch: wipe spirit, revive tokens, skins and the lists at creation (debugging).
  bool reset = false;
  // The last drag samples of the tower rotation.
  std::vector<float> speedHistory;
  // The level table in use (owned by Config, which keeps it for the process).
  const CSV* currentdata = nullptr;
  // The tower, top to bottom: the first platform, the layers, the finish.
  std::vector<Ref<GameObject>> platforms;

 private:
  static void LoadList(std::string_view key, std::string& text, SavedDataCodec::IntList& values);
  static void StoreList(std::string_view key, std::string& text, const SavedDataCodec::IntList& values);
  static bool InListRange(int index, const char* operation);
  static void CountLaunchDay(const std::string& now);
  void PreviewLevelTable();
  void HideMenuDecorations();
};
