/*
 * Exercises the character store through its public buttons and compares labels, visible objects
 * and preferences. Open builds a store with all the objects it refers to and runs one frame so
 * that it starts. Coins, the selected character and ownership live in PlayerPrefs, with one key
 * such as Char7 for each owned character, and the store reads them when a button needs them. Tests
 * can therefore change them after Open and still see the effect.
 */
#include "ui/Store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "support/DebugLog.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// The older eighteen-character store on its own object, its character
// objects, labels and panels; build scenes 0 to 3 only record their loading.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    // Search paths are shared by the whole process, so the old ones are saved before being
    // replaced and put back in TearDown. The last test depends on this, as it points them at a
    // folder that does not exist.
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    Application::SetSystemLocale("en");
    Debug::ClearLog();
    // The scenes build nothing; they exist so that a button's target can be read from the active
    // build index.
    for (int i = 0; i < 4; ++i) SceneManager::SetBuildScene(i, "scene" + std::to_string(i), [] {});
    ASSERT_TRUE(SceneManager::LoadSceneNow("scene2"));
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
  }

  Store* Open() {
    // Added to an active object, yet its fields can still be filled below, because it starts on
    // the tick at the end. Each call replaces the store member, so Shown looks at the latest one.
    store = GameObject::Create("Store")->AddComponent<Store>();
    for (int i = 0; i < Store::kCharacters; ++i) {
      store->Player.emplace_back(GameObject::Create("Player" + std::to_string(i)));
      // Prices rise by ten with the index: character 0 gets 10 and character 7 gets 80.
      store->price.push_back(10 * (i + 1));
    }
    store->totalcoins = GameObject::Create("totalcoins")->AddComponent<Text>();
    store->pricetxt = GameObject::Create("pricetxt")->AddComponent<Text>();
    store->playbtn = GameObject::Create("playbtn");
    store->buybtn = GameObject::Create("buybtn");
    store->purchasepnl = GameObject::Create("purchasepnl");
    store->purchasepnl->SetActive(false);
    store->purchasetext = GameObject::Create("purchasetext");
    Engine::Tick(kFrame);
    return store;
  }

  // Returns the indices of the active character objects in order, so a comparison with a single
  // index also proves that all others are hidden.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < store->Player.size(); ++i)
      if (store->Player[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  Store* store = nullptr;

 private:
  std::vector<std::filesystem::path> savedPaths_;
};

TEST_F(StoreTest, StartOwnsCharacterZeroAndShowsOnlyTheStoredCharacter) {
  PlayerPrefs::SetInt(PrefKeys::Player, 4);
  PlayerPrefs::SetInt(PrefKeys::Coins, 33);
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("Char0"), 1);
  EXPECT_EQ(Shown(), std::vector<int>{4});
  EXPECT_EQ(store->totalcoins->text(), "33");
  // Open adds no AudioSource, so the store has to provide its own.
  EXPECT_NE(store->audioSource(), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::TotalCash)) << "its coins are its own";
}

TEST_F(StoreTest, SelectingShowsTheCharacterAndWhatItCosts) {
  Open();
  PlayerPrefs::SetInt("Char5", 1);
  struct Case {
    int character;
    const char* priceText;
    bool purchaseText, play, buy;
  };
  // Character 0 reads "Free" although its price entry is 10. Character 5 is owned, so its price is
  // blank and it can be played, while 7 is not owned and offers the buy button at 80.
  for (Case c :
       {Case{0, "Free", false, true, false}, Case{5, "", true, true, false}, Case{7, "80", false, false, true}}) {
    store->SelectPlayer(c.character);
    EXPECT_EQ(Shown(), std::vector<int>{c.character});
    // The choice is stored even for a character that is not owned yet, as with 7.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Player), c.character);
    EXPECT_EQ(store->pricetxt->text(), c.priceText) << c.character;
    EXPECT_EQ(store->purchasetext->activeSelf(), c.purchaseText) << c.character;
    EXPECT_EQ(store->playbtn->activeSelf(), c.play) << c.character;
    EXPECT_EQ(store->buybtn->activeSelf(), c.buy) << c.character;
  }
}

TEST_F(StoreTest, BuyingTakesThePriceFromItsCoinsOrOpensThePurchasePanel) {
  Open();
  // One coin short of the 80 that character 7 costs, so the purchase must change neither coins nor
  // ownership.
  PlayerPrefs::SetInt(PrefKeys::Coins, 79);
  store->SelectPlayer(7);
  store->PurchaseCharacter();
  EXPECT_TRUE(store->purchasepnl->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 79);
  EXPECT_FALSE(PlayerPrefs::HasKey("Char7"));
  store->backcross();
  EXPECT_FALSE(store->purchasepnl->activeSelf());

  // Exactly the price is enough and leaves 0. Character 7 is still selected from before, so it is
  // not picked again.
  PlayerPrefs::SetInt(PrefKeys::Coins, 80);
  store->PurchaseCharacter();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Char7"), 1);
  EXPECT_TRUE(store->purchasetext->activeSelf());
  EXPECT_TRUE(store->playbtn->activeSelf());
  EXPECT_FALSE(store->buybtn->activeSelf());
  EXPECT_EQ(store->pricetxt->text(), "");
  EXPECT_FALSE(store->purchasepnl->activeSelf());
}

TEST_F(StoreTest, ItsButtonsLoadScenesThreeTwoAndOne) {
  struct Case {
    void (Store::*press)();
    int scene;
  };
  for (Case c : {Case{&Store::Play, 3}, Case{&Store::Store1, 2}, Case{&Store::Menu, 1}}) {
    // Starting from scene 0, which is no button's target, means the index can match only if the
    // press loaded the scene. SetUp leaves scene 2 active, which is where Store1 leads.
    ASSERT_TRUE(SceneManager::LoadSceneNow("scene0"));
    (Open()->*c.press)();
    Engine::Tick(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.scene);
  }
}

TEST_F(StoreTest, TheButtonSoundShipsWithTheGame) {
  Open();
  PlayerPrefs::SetInt(PrefKeys::SoundVolume, 1);
  store->BtnpressSound();
  EXPECT_FALSE(DebugLog::Has("is missing")) << "the clip " << Store::kButtonSound << " ships with the game";
  // The same press with nothing to find must log the missing clip, which shows that the check
  // above would have noticed it.
  Resources::SetSearchPaths({"/nonexistent-torvel-folder"});
  Open()->BtnpressSound();
  EXPECT_TRUE(DebugLog::Has("Btn/buttonsound is missing"));
}
}  // namespace
