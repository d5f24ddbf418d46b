/*
 * Drives the character store through presses, purchases, coin videos and the back key, and checks
 * the saved values, the widgets and the active scene after each. Open() builds the store by hand,
 * runs one frame so that it has read the saved values, and hands back the component. Saved values
 * therefore have to be written before Open(), and a lock press has to come before Purchased(),
 * since the press sets the character and price on offer. The song-list hooks and chClose are
 * static, so tests set them before a store exists.
 */
#include "ui/ChStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "support/AdVideo.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "ui/ChStoreButton.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// The store as its scene wires it: seven character buttons (each with its
// highlight as first child, its lock and marker) whose lock presses carry the
// prices below, the labels in their boxes, the two buttons and the add-coins
// panel. Build scenes 0 to 3 only record that they were loaded.
class ChStoreTest : public ::testing::Test {
 protected:
  // Indexed by character; character 1 is the free one, hence its 0. Character 3 costs 90, and the
  // purchase tests stand on either side of that limit: 90 coins buy it, 89 do not.
  static constexpr int kPrices[ChStore::kCharacters] = {120, 0, 60, 90, 160, 250, 400};

  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
    Debug::ClearLog();
    // A line meant to be logged once is remembered for the whole process, so without this an
    // earlier test could swallow the warning that a later one counts.
    Log::Clear();
    Application::SetSystemLocale("en");
    InputSystem::Install();
    for (int i = 0; i < 4; ++i) SceneManager::SetBuildScene(i, "scene" + std::to_string(i), [] {});
    // The store is build scene 2, home is 1 and the level chooser is 3. Tests that expect the
    // store to stay open look for index 2.
    ASSERT_TRUE(SceneManager::LoadSceneNow("scene2"));
  }
  void TearDown() override {
    ScriptedInput::Clear();
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    ClassState::ResetAll();
  }

  static GameObject* Object(const std::string& name, Transform* parent = nullptr, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
  }

  // Builds the store and runs its first frame.
  ChStore* Open() {
    GameObject* root = Object("StoreRoot");
    // The references are filled in after the component is added and before the Tick below, so the
    // store can use them from its first frame on, not earlier.
    store = root->AddComponent<ChStore>();
    for (int i = 0; i < ChStore::kCharacters; ++i) {
      GameObject* cell = Object("Character" + std::to_string(i));
      // Has to be created before Lock and Select, because Highlighted() reads child 0 of the cell.
      // Characters, Lock, Select and targets each get one entry per pass, so one index means the
      // same character in all four.
      Object("Highlight", cell->transform(), false);
      store->Characters.emplace_back(cell->AddComponent<Button>());
      auto* target = cell->AddComponent<ChStoreButton>();
      target->store = store;
      target->character = i;
      target->chPrice = kPrices[i];
      targets.push_back(target);
      store->Lock.emplace_back(Object("Lock", cell->transform()));
      store->Select.emplace_back(Object("Select", cell->transform()));
    }
    store->totalCash = Object("totalCash")->AddComponent<Text>();
    store->chText = Object("chText", Object("StatusBox")->transform())->AddComponent<Text>();
    store->buyPrice = Object("buyPrice", Object("PriceBox")->transform())->AddComponent<Text>();
    store->activeBtn = Object("activeBtn");
    store->buyBtn = Object("buyBtn");
    store->purchasePnael = Object("purchasePnael", nullptr, false);
    store->noVideo = Object("noVideo", store->purchasePnael->transform(), false);
    Engine::Tick(kFrame);
    return store;
  }

  bool Clickable(int i) const { return store->Characters[static_cast<std::size_t>(i)]->interactable(); }
  bool Locked(int i) const { return store->Lock[static_cast<std::size_t>(i)]->activeSelf(); }
  bool Marked(int i) const { return store->Select[static_cast<std::size_t>(i)]->activeSelf(); }
  bool Highlighted(int i) const {
    return store->Characters[static_cast<std::size_t>(i)]->transform()->GetChild(0)->gameObject()->activeSelf();
  }
  static bool Shows(const Ref<GameObject>& g) { return g->activeSelf(); }
  // The box around the label is what gets shown or hidden, so the check asks the parent. Open()
  // gives both chText and buyPrice a parent for this.
  bool StatusShows() const { return store->chText->transform()->parent()->gameObject()->activeSelf(); }
  bool PriceShows() const { return store->buyPrice->transform()->parent()->gameObject()->activeSelf(); }
  // Returning the whole list lets one comparison prove both that the right character is marked and
  // that no other is.
  std::vector<int> MarkedCharacters() const {
    std::vector<int> out;
    for (int i = 0; i < ChStore::kCharacters; ++i)
      if (Marked(i)) out.push_back(i);
    return out;
  }

  ChStore* store = nullptr;
  std::vector<ChStoreButton*> targets;
};

TEST_F(ChStoreTest, FirstStartWritesTheDefaultsAndOffersOnlyTheFreeCharacter) {
  Open();
  EXPECT_TRUE(PlayerPrefs::HasKey(PrefKeys::TotalCash));
  // The fallback of -1 would show through if the key were missing, so a 0 here is a stored value.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
  // Char is 1 while the free character is selected and 0 while a bought one is; Player1 holds the
  // index of the selected character.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Char), 1);
  for (int i = 0; i < ChStore::kCharacters; ++i) {
    EXPECT_EQ(Clickable(i), i == 1) << i;
    EXPECT_EQ(Locked(i), i != 1) << i;
    EXPECT_FALSE(Highlighted(i)) << i;
  }
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{1});
  EXPECT_EQ(store->chText->text(), "Free");
  EXPECT_TRUE(StatusShows());
  EXPECT_FALSE(PriceShows());
  EXPECT_FALSE(Shows(store->buyBtn));
  EXPECT_TRUE(Shows(store->activeBtn));
  EXPECT_EQ(store->totalCash->text(), "0");
}

// Owning and choosing are separate: 1, 3 and 5 can be clicked, but only 5, the value of Player1,
// is marked.
TEST_F(ChStoreTest, AReturningPlayerSeesWhatTheyOwnAndWhatTheyChose) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 37);
  PlayerPrefs::SetInt(PrefKeys::Player1, 5);
  PlayerPrefs::SetInt(PrefKeys::Char, 0);
  // The ownership key is "Player1" followed by the character's index, so "Player13" is character
  // 3. A stored 0, as for character 6 below, counts as not owned, and character 1 can be clicked
  // without any key set here.
  PlayerPrefs::SetInt("Player13", 1);
  PlayerPrefs::SetInt("Player15", 1);
  PlayerPrefs::SetInt("Player16", 0);
  Open();
  for (int i = 0; i < ChStore::kCharacters; ++i) EXPECT_EQ(Clickable(i), i == 1 || i == 3 || i == 5) << i;
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{5});
  EXPECT_EQ(store->chText->text(), "Purchased");
  EXPECT_EQ(store->totalCash->text(), "37");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 37) << "a stored total is never reset";
}

TEST_F(ChStoreTest, PressingALockOffersTheCharacterForItsPrice) {
  Open();
  // The press takes effect at once, so no frame runs before the checks. A second lock press
  // replaces the offer: the highlight moves from 3 to 2 and the price from 90 to 60.
  targets[3]->OnLockPress();
  EXPECT_EQ(store->chNum, 3);
  EXPECT_EQ(store->price, 90);
  for (int i = 0; i < ChStore::kCharacters; ++i) EXPECT_EQ(Highlighted(i), i == 3) << i;
  EXPECT_TRUE(PriceShows());
  EXPECT_EQ(store->buyPrice->text(), "90");
  EXPECT_TRUE(Shows(store->buyBtn));
  EXPECT_FALSE(Shows(store->activeBtn));
  EXPECT_FALSE(StatusShows());

  targets[2]->OnLockPress();
  for (int i = 0; i < ChStore::kCharacters; ++i) EXPECT_EQ(Highlighted(i), i == 2) << i;
  EXPECT_EQ(store->buyPrice->text(), "60");
}

// The limit is inclusive: 90 - 90 = 0 is a valid purchase. It also selects the character, so
// ownership, Player1, Char and the marker all change in the one call.
TEST_F(ChStoreTest, BuyingWithExactlyThePriceLeavesNoCoinsAndSelectsTheNewCharacter) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 90);
  Open();
  targets[3]->OnLockPress();
  store->Purchased();

  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Player13"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Char), 0);
  EXPECT_EQ(ChStore::CharacterNumber, 3);
  EXPECT_TRUE(Clickable(3));
  EXPECT_FALSE(Locked(3));
  EXPECT_FALSE(Highlighted(3));
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{3});
  EXPECT_EQ(store->chText->text(), "Purchased");
  EXPECT_TRUE(StatusShows());
  EXPECT_FALSE(PriceShows());
  EXPECT_FALSE(Shows(store->buyBtn));
  EXPECT_TRUE(Shows(store->activeBtn));
  EXPECT_FALSE(Shows(store->purchasePnael));
  // Purchased() changes the saved total at once; the label is only expected to show it after the
  // next frame.
  Engine::Tick(kFrame);
  EXPECT_EQ(store->totalCash->text(), "0");
}

// With 89 coins against a price of 90 the only visible change is the panel. The highlight, the
// price box and the buy button stay, so the offer is still open after the refusal.
TEST_F(ChStoreTest, BuyingOneCoinShortOpensTheAddCoinsPanelAndChangesNothing) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 89);
  Open();
  targets[3]->OnLockPress();
  store->Purchased();

  EXPECT_TRUE(Shows(store->purchasePnael));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 89);
  EXPECT_FALSE(PlayerPrefs::HasKey("Player13"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Char), 1);
  EXPECT_FALSE(Clickable(3));
  EXPECT_TRUE(Locked(3));
  EXPECT_TRUE(Highlighted(3));
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{1});
  EXPECT_TRUE(Shows(store->buyBtn));
  EXPECT_TRUE(PriceShows());

  store->CloseAddCoins();
  EXPECT_FALSE(Shows(store->purchasePnael));
}

// OnCharacterPress() writes Char and Player1 together: character 4 gives 0 and 4, character 1
// gives 1 and 1. Neither press needs a lock press first.
TEST_F(ChStoreTest, SelectingTheFreeCharacterSaysFreeAndABoughtOneSaysPurchased) {
  PlayerPrefs::SetInt("Player14", 1);
  Open();
  targets[4]->OnCharacterPress();
  EXPECT_EQ(store->chText->text(), "Purchased");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Char), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 4);
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{4});

  targets[1]->OnCharacterPress();
  EXPECT_EQ(store->chText->text(), "Free");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Char), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{1});
  EXPECT_FALSE(Highlighted(1));
}

// Selecting after looking at a locked character puts the footer back to the play state.
TEST_F(ChStoreTest, SelectingAfterALockPressTakesTheOfferAway) {
  Open();
  targets[6]->OnLockPress();
  targets[1]->OnCharacterPress();
  for (int i = 0; i < ChStore::kCharacters; ++i) EXPECT_FALSE(Highlighted(i)) << i;
  EXPECT_FALSE(PriceShows());
  EXPECT_TRUE(StatusShows());
  EXPECT_FALSE(Shows(store->buyBtn));
  EXPECT_TRUE(Shows(store->activeBtn));
}

// Two tries in one test: the first has no video ready and pays nothing, the second plays to its
// end and makes 4 + 15 = 19.
TEST_F(ChStoreTest, TheCoinVideoPaysExactlyFifteenIntoTheStoresTotal) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 4);
  Open();
  store->OnAddCoins();
  EXPECT_TRUE(Shows(store->purchasePnael));
  store->WatchVideoToGetCoins();
  EXPECT_TRUE(Shows(store->noVideo)) << "no network has a video: the panel says so";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 4);

  // Opening the panel and asking again also has to take down the noVideo message left by the first
  // try.
  AdsManager* ads = AdVideo::Ready();
  store->OnAddCoins();
  store->WatchVideoToGetCoins();
  EXPECT_EQ(ads->rewardNumber, AdsManager::kCoinsReward);
  EXPECT_FALSE(Shows(store->noVideo));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 4) << "nothing pays before the video ends";
  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 19);
  Engine::Tick(kFrame);
  EXPECT_EQ(store->totalCash->text(), "19");
}

// The level chooser's coin video ends with no store loaded: the facade pays the total itself, and only once.
TEST_F(ChStoreTest, WithoutAStoreTheFacadeAddsTheFifteenCoinsItself) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 10);
  Open();
  Destroy(store->gameObject());
  // This frame completes the destruction, so that the payout below finds no store to hand the
  // coins to.
  Engine::Tick(kFrame);
  AdsManager::Instance()->TestCoins();
  // 10 + 15 = 25; a total of 40 would mean that the coins were paid twice.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 25);
}

TEST_F(ChStoreTest, TheBackKeyWithTheSongListOpenGoesHomeAndAsksHomeToCloseIt) {
  bool open = true;
  int closeAtHome = 0;
  // The hooks capture locals of this test by reference, so they are only good while its body runs.
  // isOpen goes on answering true, so a count of 1 after two frames also shows that the request is
  // not repeated.
  ChStore::songList.isOpen = [&open] { return open; };
  ChStore::songList.closeAtHome = [&closeAtHome] { ++closeAtHome; };
  Open();
  ScriptedInput::BackKey();
  Engine::Tick(kFrame);
  Engine::Tick(kFrame);
  EXPECT_EQ(closeAtHome, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(ChStoreTest, TheBackKeyWithTheSongListClosedStaysInTheStore) {
  int closeAtHome = 0;
  ChStore::songList.isOpen = [] { return false; };
  ChStore::songList.closeAtHome = [&closeAtHome] { ++closeAtHome; };
  Open();
  ScriptedInput::BackKey();
  // One frame more than the test above needs to reach home, so a scene change that came late would
  // still be noticed.
  for (int i = 0; i < 3; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(closeAtHome, 0);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

// The level chooser's back key sets chClose and loads the store: the store's first frame closes the list, once.
TEST_F(ChStoreTest, ChCloseClosesTheSongListOnceTheStoreRuns) {
  int closed = 0;
  ChStore::songList.CloseList = [&closed] { ++closed; };
  // Set before there is a store, which works because the flag is static and outlives the change of
  // scene from the level chooser.
  ChStore::chClose = true;
  Open();
  // The flag is cleared when it is acted on, which is why the second Tick below leaves the count
  // at 1.
  EXPECT_FALSE(ChStore::chClose);
  EXPECT_EQ(closed, 1);
  Engine::Tick(kFrame);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(ChStoreTest, PlayOpensTheSongListOnlyForAPlayerWhoCameThroughTheStoreButton) {
  for (bool skipped : {true, false}) {
    int opened = 0;
    ChStore::songList.skipedAudio = [skipped] { return skipped; };
    ChStore::songList.OpenList = [&opened] { ++opened; };
    // The first pass ends in scene 3. Without going back to scene 2 the second pass would find
    // index 3 whether or not OnPlay() did anything.
    ASSERT_TRUE(SceneManager::LoadSceneNow("scene2"));
    Open()->OnPlay();
    Engine::Tick(kFrame);
    EXPECT_EQ(opened, skipped ? 1 : 0) << skipped;
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3) << skipped;
  }
}

TEST_F(ChStoreTest, ExitGoesHomeAfterAFifthOfASecond) {
  Open()->OnExit();
  // 6 frames are 0.1 s, before the 0.2 s delay is over; the 12 after them bring it to 0.3 s,
  // safely past it.
  for (int i = 0; i < 6; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2) << "0.1 s after the press";
  for (int i = 0; i < 12; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

// 7 is the first index above the valid 0 to 6 and -1 the first below. Each value is read twice and
// must leave a single line, and a second bad value still gets a line of its own.
TEST_F(ChStoreTest, AStoredCharacterOutsideTheSevenIsTheFreeOneAndIsLoggedOnce) {
  for (int stored : {7, -1}) {
    PlayerPrefs::SetInt(PrefKeys::Player1, stored);
    EXPECT_EQ(ChStore::SelectedCharacter(), 1) << stored;
    EXPECT_EQ(ChStore::SelectedCharacter(), 1) << stored;
    EXPECT_EQ(DebugLog::LinesWith("stored \"Player1\" " + std::to_string(stored)), 1) << stored;
  }
  // Player1 still holds -1 here, so the store falls back to character 1 as well, and its own
  // reading adds no second line.
  Open();
  EXPECT_EQ(MarkedCharacters(), std::vector<int>{1});
  EXPECT_EQ(DebugLog::LinesWith("stored \"Player1\" -1"), 1);
}

// A missing key gives 1, but a stored 0 is a real choice and must not be taken for a missing one.
// 0 and 6 are the two ends of the valid range.
TEST_F(ChStoreTest, ASaveTheStoreNeverWroteSelectsTheFreeCharacter) {
  EXPECT_EQ(ChStore::SelectedCharacter(), 1);
  PlayerPrefs::SetInt(PrefKeys::Player1, 0);
  EXPECT_EQ(ChStore::SelectedCharacter(), 0);
  PlayerPrefs::SetInt(PrefKeys::Player1, 6);
  EXPECT_EQ(ChStore::SelectedCharacter(), 6);
}
}  // namespace
