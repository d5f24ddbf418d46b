#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "play/PlayState.h"

class Animator;
class AudioSource;
class Collider;
class Image;
class Material;
class NewAddCoreText;
class ParticleSystem;
class PhysicMaterial;
class Rigidbody;
class Text;
class colorManager;
struct Collision;

// The ball controller: it tunes the ball's physics each frame, notices the
// ball dropping below the next layer, classifies every contact, scores and
// breaks layers, runs the power-ups and keeps the play state. The ball never
// moves by script: the game only sets damping, bounciness and two fixed
// velocities, and freezes the body when an attempt ends.
class mc : public SingletonManager<mc>, public PlayStates {
 public:
  enum RelaxGameType : std::int32_t {
    RELAX_GAME_NORMAL = 0,
    RELAX_GAME_WORLD = 1,
    RELAX_GAME_SHORT = 2,
    RELAX_GAME_ANIM = 3,
    RELAX_GAME_SHORT_BIG = 4,
    RELAX_GAME_COLOR = 5,
    RELAX_GAME_POWERUP = 6,
    RELAX_GAME_TYPE_MAX = 7,
  };

  // Slots of skinEffectList, in the order a skin hands its effects over.
  enum EffectSlot : int {
    kLittlePot = 0,
    kLargePot = 1,
    kLittleChongCi = 2,
    kBigChongCi = 3,
    kGloalColor = 4,
    kEndEffect = 5,
    kReviveEffect = 6,
    kFinishEffect = 7,
    kBoomEffect = 8,
  };

  // The bounce after a landing and the start hop, in world units per second.
  static constexpr float kBounceSpeed = 60;
  static constexpr float kStartHopSpeed = 10;

  // The first win screen's coin flight finds the screen by this name and
  // moves its children 1 to 9 onto its child 16, the coin counter's coin.
  static constexpr const char* kCoinPanel = "CompletePanelOne";
  static constexpr int kFirstFlyingCoin = 1;
  static constexpr int kFlyingCoins = 9;
  static constexpr int kCoinTarget = 16;
  // The child of topBanner a win hides (the pause control).
  static constexpr int kBannerPauseChild = 0;
  // The canvas the reward icons fly on, and the tags of the counters they fly to.
  static constexpr const char* kIconCanvas = "Canvas";
  static constexpr const char* kSpiritTargetTag = "spriteTargetPos";
  static constexpr const char* kReviveTargetTag = "reveiveTargetPos";
  static constexpr const char* kTicketTargetTag = "ticketTargerpos";
  // The ball object's tag; skin models find the ball controller by it.
  static constexpr const char* kTag = "mc";

  // Class-wide: they outlive the scene reloads of retries and new levels.
  // Every change is logged (PlayState).
  static inline PlayState stat = WAITTING;
  static inline userstat statbak = WAITTING;
  static inline int score = 0;
  static inline int stageCoins = 0;
  static inline bool collect = false;
  // -1 when no reward stage is pending, else the "RewardSet.csv" row to play.
  static inline int nextRewards = -1;
  static inline bool go2Next = false;
  static inline bool NextProcess = false;
  static inline DateTime startTime;
  static inline double _durTime = 0;
  // Puts every class-wide field above back to its value at start-up.
  static void ResetClassState();

  mc();

  // Motion.
  float startDrag = 0;
  float finalDrag = 0;
  float dropTime = 0;
  float flashTime = 0;
  std::shared_ptr<PhysicMaterial> mat;
  int scoreNow = 3;
  bool setUpvelocity = false;
  bool setStartUp = false;
  bool isActive = true;
  bool isGameStarted = false;

  // Progress through the tower and the combo.
  int currentPlayformId = 0;
  Ref<GameObject> currentPlatform;
  int diaoluoCount = 0;
  int scoreInRow = 1;
  bool isInBoost = false;
  // Break style of the current theme, set by the theme switch: 0 none, 1 glass (gbreak), 2 stone (sbreak).
  int isGlass = 0;
  int currentObjectLevel = 0;

  // Effects: slots 2, 3 and 6 are objects on the ball switched on and off; the others are templates.
  std::vector<Ref<GameObject>> skinEffectList;
  // One animation controller per playable character, by the stored "Player1"
  // (ChStore::SelectedCharacter); the characters riding with the ball set them.
  std::vector<Ref<Animator>> animator;
  Ref<ParticleSystem> psSplash;
  Ref<ParticleSystem> psGlow;
  Ref<ParticleSystem> extraSplash;
  Ref<ParticleSystem> wBatEffect;
  Ref<ParticleSystem> wFireworks;
  Ref<GameObject> psPickup;
  Ref<GameObject> psFlash;
  Ref<GameObject> wEffS;
  Ref<GameObject> wEffM;
  Ref<GameObject> wPlatforms;
  std::shared_ptr<Material> mcMat;
  bool isBat = false;
  std::vector<Ref<GameObject>> wScenceEffect;
  std::vector<Ref<GameObject>> endScenceEffect;
  std::vector<Ref<GameObject>> randomScenceEffect;
  std::vector<Ref<GameObject>> frontScenceEffect;
  std::vector<Ref<GameObject>> backScenceEffect;
  Ref<GameObject> m_PicMovePrefab;
  std::vector<Ref<GameObject>> objects;
  Ref<colorManager> colorSchemen;
  Ref<NewAddCoreText> m_newAddCoreText;

  // Labels and panels.
  Ref<Text> scoreNowText;
  // The level-progress bar's fill; the UI controller fills and tints it each frame.
  Ref<Image> progression;
  Ref<Text> scoreText;
  Ref<Text> levelFrom;
  Ref<Text> levelTo;
  Ref<Text> coins;
  Ref<Text> newRecord;
  Ref<Text> nowScore;
  Ref<Text> bestScore;
  Ref<GameObject> topBanner;
  Ref<GameObject> coinBtn;
  Ref<GameObject> bestUI;
  Ref<GameObject> restartMenu;
  Ref<GameObject> restartMenu2;
  Ref<GameObject> completeOne;
  Ref<GameObject> finishMenu;
  Ref<GameObject> coin2x;
  Ref<GameObject> pausePanel;
  Ref<GameObject> gameScenePanel;
  // Retry-with-video control, hidden after a hell-stage failure.
  Ref<GameObject> restartADBTN;
  // "You Got " + coins + " Coins" on the two win screens.
  Ref<Text> coinsText;
  Ref<Text> coinsText2;

  // Decoration currency: starts at 0 with each scene; stored but never read back.
  int currency = 0;
  // Price of each decoration object, by unlock index.
  std::vector<int> currencyList;

  // Sounds: layer pass, landing, failure, coin, diamond, crown, win, and the two break styles.
  Ref<AudioSource> pass, splash, death, gold, diamond, crown, openg, gbreak, sbreak;

  RelaxGameType gameId = RELAX_GAME_NORMAL;
  std::array<std::string, RELAX_GAME_TYPE_MAX> versionNames{
      "Base", "WorldBuilder", "ShorterLevels", "Animations", "ShorterLevelsBigger", "ColorChange", "Powerup"};

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void DeclareReferences(References& refs) override;

  // Sets one currency or flag of Base by name and stores it at once; a
  // negative value or an unknown name changes and stores nothing. Class-wide,
  // so a scene without a ball can still pay out.
  static void setPrefs(std::string_view name, int value);

  // Passing and breaking layers.
  void ForceDestroy(GameObject* platform, bool isBounce);
  Routine destroyLayerCoroutine(Ref<GameObject> layer, bool force);
  void destroyCurrent();
  void pumpin();
  void addDepth();
  void UpdateObjects();
  // The unlock check: unlocks at most one skin whose level, depth or material condition holds; its id or -1.
  int checkSkin();

  // Power-ups and effects.
  void Boost();
  void Flash();
  void FlashDone();
  void ToBatMan();
  void ToDracula();
  void OnPlaySkinEffect(int id, bool followBall);
  void OnPlayScenceEffect(int id, bool followBall);
  void playScenceEndEffect();
  void playRandomScenceEffect();
  void playFrontScenceEffect();
  void playBackScenceEffect();
  void picMove(std::string_view name);
  void mcshark(float level, float time);

  // Outcome of an attempt.
  void Fail();
  void Win();
  void Revive();
  void NextLevel();
  void Next();
  // Reloads the scene for the level the win advanced to; a hell stage restarts into normal play.
  void NextStage();
  // Ends the attempt and reloads the scene for the same level.
  void Restart();
  // Replays the level just won, undoing the advance of the stage.
  void RestartAtWin();
  // The first win screen's payout: the level's coins join "TotalCash".
  void CollectStageCoins();
  void CollectCoins();
  void WatchVideoToDoubleReward();
  // Called when the double-coins video was watched; the stored total waits for the payout.
  void DoubleCoinsAfterWatchingVideo();
  // The pause control: pauses and asks for an interstitial.
  void PauseGame();
  void ResumeGame();
  // Losing the window's focus (or going to the background) pauses a round in
  // play as the pause control does, without an interstitial.
  void OnApplicationPause(bool paused) override;
  // Unlocks the next decoration object when the currency covers its price.
  void LevelUp();
  void AddMoney(int money);

  // The platform's game-services sign-in; the desktop has none and says so once.
  void SocialAuthenticate();
  // Completion of the sign-in.
  void AuthCallback(bool success);
  // 4 over a mobile data network, 1 over a local area network, else 255.
  static int getNetState();

  // Small operations bound in scenes.
  void onM_CollideDefualt();
  void StartBase();
  void StartWorld();
  void StartShort();
  void StartAnimations();

  // L1, the scoring unit of the level.
  static int L1();
  // The ball's damping from the layers passed alone (no fall term).
  float ProgressDrag() const;

 private:
  void LayerPass();
  void Damping();
  void Trails();
  void HellProgress();
  void BreakAccompaniment();
  void Stain();
  void PlaySound(const Ref<AudioSource>& source) const;
  void SetPassPitch() const;
  bool SlotShown(int slot) const;
  void ShowSlot(int slot, bool show);
  // The animation controller of the selected character, if it has one.
  Animator* CurrentAnimator() const;
  void PlayAnimatorState(std::string_view state);
  void SpawnPickupBurst(const glm::vec3& position, bool play);
  void FreezeBall(bool frozen);
  void StartCohort(int index);
  void ReportRun() const;
  bool HasTower() const;
  GameObject* Layer(int index) const;
  Routine boostCoroutine();
  Routine NextLevelRoutine();
  Routine AddMoneyRestartCoroutine();
  int StoredSessionsCount();
  void ShowStageCoins() const;
  void OfferUnlockedSkin(int skin);
  void Pause();

  int sessionsCount = 0;

  Ref<Rigidbody> body_;
  // The win screen whose coins fly, found by name when the payout starts.
  Ref<GameObject> coinPanel_;
};
