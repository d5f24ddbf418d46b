/*
 * Exercises the store scene through simulated taps and the back key, then reads the outcome from
 * saved preferences, label texts and which objects are active. Starting conditions such as coins,
 * a price table or song list hooks are put in place before Open, which sizes the screen, loads the
 * scene and fills in the store and canvas pointers that the helpers rely on. A listener records
 * the build index of loaded scenes, so navigation can be checked by what was loaded. The tests
 * that cover several screens reset and prepare the harness between rounds, so one round's coins or
 * selection do not leak into the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CharacterModels.h"
#include "scenes/RectAnchoredModel.h"
#include "scenes/StoreScene.h"
#include "services/LocalizedText.h"
#include "support/DebugLog.h"
#include "support/GameSceneHarness.h"
#include "support/ScratchDir.h"
#include "ui/ChStore.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;
using GameSceneHarness::Tap;

struct Resolution {
  int width, height;
};

// The store scene as the game loads it, pressed by a finger.
class StoreSceneTest : public ::testing::Test {
 protected:
  // The listener is added before a test opens the store, so Open's own load puts a 2 into loaded.
  // Tests that look at later navigation clear the vector first.
  void SetUp() override {
    GameSceneHarness::Prepare(0, 11);
    SceneManager::AddSceneLoadedListener([this](const Scene& scene) { loaded.push_back(scene.buildIndex); });
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
    Application::SetSystemLocale("en");
  }

  // Loads scene 2 on a screen of that size and runs its first frames.
  void Open(Resolution screen = {720, 1280}) {
    // Screen and input get the same size before the scene loads, so that layout and finger
    // positions share one pixel space.
    Screen::SetSize(screen.width, screen.height, {0, 0, float(screen.width), float(screen.height)});
    Input::SetScreenSize(screen.width, screen.height);
    UiSystem::Install();
    // The load is requested and then flushed here, so the store exists by the time the frames run.
    // ASSERT macros return from the enclosing function, which is why Open and TapNamed return
    // void.
    ASSERT_TRUE(SceneManager::LoadScene(2));
    ASSERT_TRUE(SceneManager::FlushPendingLoad());
    Frames(2);
    // These pointers belong to the scene just loaded, so they are looked up again on each Open and
    // must not be kept past a harness reset.
    store = FindObjectOfType<ChStore>();
    ASSERT_NE(store, nullptr);
    canvas = GameObject::Find("Canvas")->transform();
  }

  Transform* Cell(int i) const { return FindDeep(canvas, StoreScene::kCellPrefix + std::to_string(i)); }
  // Needs Open to have run and the cell to exist, since the result of Cell is used without a
  // check.
  Transform* LockOf(int i) const { return Cell(i)->Find(StoreScene::kLockName); }
  // Fails with the name when the object is absent or hidden, so a press that could not reach its
  // target is not mistaken for a button that did nothing.
  void TapNamed(const char* name) {
    Transform* t = FindDeep(canvas, name);
    ASSERT_NE(t, nullptr) << name;
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << name << " is not on screen";
    Tap(t);
  }
  // A lock without a Price/Amount child gives an empty string, so a missing price shows up as a
  // failed comparison.
  static std::string PriceOn(Transform* lock) {
    Transform* amount = lock->Find("Price/Amount");
    return amount ? amount->gameObject()->GetComponent<Text>()->text() : "";
  }

  ChStore* store = nullptr;
  Transform* canvas = nullptr;
  // Build indices in the order they were loaded.
  std::vector<int> loaded;
};

TEST_F(StoreSceneTest, TheStoreIsAScreenOfItsOwnNotAWayOnToTheGame) {
  Open();
  // Gives the scene time to move on by itself; if it did, loaded would hold a second index after
  // the 2.
  Frames(30);
  EXPECT_EQ(loaded, std::vector<int>{2});
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Store");
  EXPECT_NE(GameObject::Find(StoreScene::kRootName), nullptr);
}

TEST_F(StoreSceneTest, AFirstStartOffersTheFreeCharacterAndPricesTheOthersFromTheTable) {
  Open();
  // Indexed by character. Entry 1 is blank because the free character has no lock to read a price
  // from.
  const char* const prices[] = {"120", "", "60", "90", "160", "250", "400"};
  for (int i = 0; i < ChStore::kCharacters; ++i) {
    EXPECT_EQ(Cell(i)->gameObject()->GetComponent<Button>()->interactable(), i == 1) << i;
    EXPECT_EQ(LockOf(i)->gameObject()->activeSelf(), i != 1) << i;
    if (i == 1) continue;
    EXPECT_EQ(PriceOn(LockOf(i)), prices[i]) << i;
  }
  EXPECT_EQ(store->chText->text(), "Free");
  EXPECT_EQ(store->totalCash->text(), "0");
  // The free character is not merely shown as chosen: its index is saved without any press.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
}

TEST_F(StoreSceneTest, AFingerBuysTheBunnyWithExactlyItsPrice) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 60);
  Open();
  Tap(LockOf(2));
  EXPECT_EQ(store->buyPrice->text(), "60");
  TapNamed("buyBtn");
  // The default of -1 tells a stored 0 apart from a key that was never written: 60 coins less the
  // price of 60 must be saved as 0.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(ChStore::OwnedKey(2)), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 2);
  EXPECT_EQ(store->chText->text(), "Purchased");
  EXPECT_EQ(store->totalCash->text(), "0");
  EXPECT_FALSE(LockOf(2)->gameObject()->activeSelf());

  // Owned now: the character's own button selects it again after the free one.
  Tap(Cell(1));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
  Tap(Cell(2));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 2);
  EXPECT_EQ(store->chText->text(), "Purchased");
}

TEST_F(StoreSceneTest, OneCoinShortOpensTheAddCoinsPanelWhoseVideoSaysItCannotPlay) {
  // One below the price of 60 used in the purchase test, so together the two tests pin the
  // comparison to "at least the price".
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 59);
  Open();
  Tap(LockOf(2));
  TapNamed("buyBtn");
  ASSERT_TRUE(store->purchasePnael->activeInHierarchy());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 59);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
  TapNamed(StoreScene::kVideoButton);
  EXPECT_TRUE(store->noVideo->activeInHierarchy());
  // The video button shows its note and grants nothing, so the total is still 59.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 59);
  Tap(store->purchasePnael->transform()->Find("Card/Close"));
  EXPECT_FALSE(store->purchasePnael->activeInHierarchy());

  TapNamed(StoreScene::kAddCoins);
  EXPECT_TRUE(store->purchasePnael->activeInHierarchy());
  EXPECT_FALSE(store->noVideo->activeInHierarchy()) << "the note waits for the next press of the video";
}

// The level chooser's back key with the song list open sets chClose and loads the store, which closes the
// list; the store's own back key with the list open goes home and asks home to close it.
TEST_F(StoreSceneTest, TheBackKeyPathsThroughTheStore) {
  // The hooks are static and the store consults them as it starts, so they and chClose are set
  // before Open. They capture this test's locals by reference; CloseList also clears open, so the
  // first back key finds the list closed.
  bool open = true;
  int closed = 0, closeAtHome = 0;
  ChStore::songList.isOpen = [&open] { return open; };
  ChStore::songList.CloseList = [&] {
    ++closed;
    open = false;
  };
  ChStore::songList.closeAtHome = [&closeAtHome] { ++closeAtHome; };
  ChStore::chClose = true;
  Open();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ChStore::chClose);
  ScriptedInput::BackKey();
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2) << "the list is closed: the key stays in the store";

  open = true;
  // Drops the store's own load, so front() below is the first scene that the second back key leads
  // to.
  loaded.clear();
  ScriptedInput::BackKey();
  Frames(3);
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.front(), 1);
  EXPECT_EQ(closeAtHome, 1);
}

TEST_F(StoreSceneTest, PlayGoesOnToTheSceneAfterTheStore) {
  Open();
  loaded.clear();
  TapNamed("activeBtn");
  ASSERT_FALSE(loaded.empty());
  // The store has build index 2, so the next scene is 3.
  EXPECT_EQ(loaded.front(), 3);
}

TEST_F(StoreSceneTest, APriceTableThatDoesNotParseKeepsEveryCharacterButTheFreeOneLocked) {
  ScratchDir folder("store-prices");
  // The price "cheap" is not a number. The temporary stream closes at the end of this statement,
  // so the row is on disk before Open reads the table.
  std::ofstream(folder.path() / "characters.csv") << "id,character,price\na,0,cheap\n";
  Resources::SetSearchPaths({folder.path(), TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  // Far above the dearest regular price of 400, so a lock that stays shut cannot be put down to a
  // lack of coins.
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 5000);
  Open();
  EXPECT_TRUE(DebugLog::Has("every character but the free one stays locked"));
  for (int i = 0; i < ChStore::kCharacters; ++i) {
    if (i == 1) continue;
    EXPECT_TRUE(LockOf(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(LockOf(i)->gameObject()->GetComponent<Button>(), nullptr) << i << ": a lock with no price takes no press";
    Tap(LockOf(i));
    EXPECT_FALSE(store->buyBtn->activeSelf()) << i;
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 5000);
}

// Each character stands in its own cell, on the reference phone and on a tall one.
TEST_F(StoreSceneTest, EachCharacterStandsInsideItsCell) {
  for (Resolution screen : {Resolution{720, 1280}, Resolution{1080, 2400}}) {
    Open(screen);
    const Camera* view = Camera::main();
    ASSERT_NE(view, nullptr);
    int found = 0;
    for (RectAnchoredModel* follow : FindObjectsOfType<RectAnchoredModel>()) {
      // Models without an Animator also follow rectangles; they are not characters and must not
      // enter the count.
      if (!follow->gameObject()->GetComponent<Animator>()) continue;
      ++found;
      const Rect cell = follow->rect->worldRect();
      const glm::vec3 at = view->WorldToScreenPoint(follow->transform()->position());
      EXPECT_TRUE(cell.Contains({at.x, at.y})) << follow->name() << " at " << screen.width << "x" << screen.height;
      // About as tall as the cell holds: its feet at a fifth of the cell, its top under the cell's upper edge.
      EXPECT_NEAR(at.y, cell.y + cell.height * 0.2f, 1) << follow->name();
    }
    EXPECT_EQ(found, ChStore::kCharacters);
    GameSceneHarness::Reset();
    GameSceneHarness::Prepare(0, 11);
  }
}

// Walks up the parents and puts each name in front, giving a path such as Canvas/Card/Close that
// tells apart labels with the same name.
std::string PathOf(const Transform* t) {
  std::string path = t->gameObject()->name();
  for (const Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

// Every label of the store, the add-coins panel open and the longest values a player meets, in every
// language on both screens.
TEST_F(StoreSceneTest, EveryLabelStaysInsideItsBoxInEveryLanguageOnBothScreens) {
  // Overflows are gathered instead of asserted on the spot, so one run lists them for all nine
  // languages on both screens.
  std::vector<std::string> overflowing;
  for (const char* language : {"en", "de", "it", "es", "pt", "ja", "zh_CN", "fr", "ru"})
    for (Resolution screen : {Resolution{720, 1280}, Resolution{1080, 2400}}) {
      Application::SetSystemLocale(language);
      PlayerPrefs::SetInt(PrefKeys::TotalCash, 9999999);
      // Character 5 is owned before the scene opens, so that selecting it shows the status of a
      // bought character.
      PlayerPrefs::SetInt(ChStore::OwnedKey(5), 1);
      Open(screen);
      store->SelectPlayer(5);
      store->purchasePnael->SetActive(true);
      store->noVideo->SetActive(true);
      Frames(1);
      // Hidden labels are included and refreshed by hand, since the check below measures them too.
      for (LocalizedText* localized : FindObjectsOfType<LocalizedText>(true)) localized->UpdateText();
      auto check = [&] {
        for (Text* text : FindObjectsOfType<Text>(true))
          if (!text->FitsRect())
            overflowing.push_back(std::string(language) + " " + std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height) + " " + PathOf(text->transform()) + ": \"" +
                                  text->text() + "\"");
      };
      // The check runs twice because the same status label shows one text at a time: first for a
      // bought character, then for the free one beside an offer priced 9999.
      check();
      // The offer of the dearest character, with the free one's status for the other state.
      store->CharacterLock(9999);
      store->SelectPlayer(1);
      check();
      GameSceneHarness::Reset();
      GameSceneHarness::Prepare(0, 11);
    }
  std::string report;
  for (const std::string& line : overflowing) report += line + "\n";
  EXPECT_TRUE(overflowing.empty()) << overflowing.size() << " labels overflow:\n" << report;
}
}  // namespace
