#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/StoreScene.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/SceneShotTest.h"
#include "ui/ChStore.h"

namespace {
using GameSceneHarness::Frames;

constexpr int kWidth = 720, kHeight = 1280;

// The store scene drawn by the game's own renderer offscreen. The pictures are saved as PNG into the
// folder TORVEL_STORE_SHOTS names.
class StoreSceneRender : public SceneShotTest {
 protected:
  ChStore* Open() {
    EXPECT_TRUE(SceneManager::LoadSceneNow("Store"));
    Frames(3);
    return FindObjectOfType<ChStore>();
  }

  std::vector<std::uint8_t> StoreShot(const char* name) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = renderer_->ReadPixels(&w, &h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    if (const char* dir = std::getenv("TORVEL_STORE_SHOTS"))
      Texture2D::SavePNG(std::string(dir) + "/" + name + ".png", w, h, px);
    return px;
  }

  static const std::uint8_t* At(const std::vector<std::uint8_t>& px, int x, int y) {
    return &px[static_cast<std::size_t>((y * kWidth + x) * 4)];
  }

  // Pixels of the cell's middle that stand out from its plain card, as sampled near the cell's left edge
  // on the same row: what the character there draws.
  static int CharacterPixels(const std::vector<std::uint8_t>& px, const Rect& cell) {
    int n = 0;
    for (int y = static_cast<int>(cell.y + cell.height * 0.22f); y < static_cast<int>(cell.y + cell.height * 0.8f);
         ++y) {
      const std::uint8_t* card = At(px, static_cast<int>(cell.x + 12), y);
      for (int x = static_cast<int>(cell.x + cell.width * 0.2f); x < static_cast<int>(cell.x + cell.width * 0.8f);
           ++x) {
        const std::uint8_t* p = At(px, x, y);
        if (std::abs(p[0] - card[0]) + std::abs(p[1] - card[1]) + std::abs(p[2] - card[2]) > 60) ++n;
      }
    }
    return n;
  }

  static double Brightness(const std::vector<std::uint8_t>& px, const Rect& cell) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(cell.y); y < static_cast<int>(cell.yMax()); ++y)
      for (int x = static_cast<int>(cell.x); x < static_cast<int>(cell.xMax()); ++x, ++n) {
        const std::uint8_t* p = At(px, x, y);
        sum += p[0] + p[1] + p[2];
      }
    return n ? sum / n : 0;
  }

  static Rect CellRect(ChStore& store, int i) {
    return static_cast<const RectTransform*>(store.Characters[static_cast<std::size_t>(i)]->transform())->worldRect();
  }
};

// The characters are 3D models behind the UI: each must draw inside its cell, in front of its card, and
// a lock must darken the one under it.
TEST_F(StoreSceneRender, EveryCharacterDrawsInItsCellAndALockDarkensIt) {
  ChStore* store = Open();
  ASSERT_NE(store, nullptr);
  const std::vector<std::uint8_t> locked = StoreShot("store-first-start");
  std::vector<double> lockedBrightness;
  for (int i = 0; i < ChStore::kCharacters; ++i) lockedBrightness.push_back(Brightness(locked, CellRect(*store, i)));
  EXPECT_GT(CharacterPixels(locked, CellRect(*store, ChStore::kFreeCharacter)), 3000);

  for (int i = 0; i < ChStore::kCharacters; ++i) PlayerPrefs::SetInt(ChStore::OwnedKey(i), 1);
  PlayerPrefs::SetInt(PrefKeys::Player1, 4);
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 1234);
  store = Open();
  ASSERT_NE(store, nullptr);
  const std::vector<std::uint8_t> owned = StoreShot("store-all-owned");
  for (int i = 0; i < ChStore::kCharacters; ++i) {
    const Rect cell = CellRect(*store, i);
    EXPECT_GT(CharacterPixels(owned, cell), 3000) << "character " << i;
    if (i == ChStore::kFreeCharacter) continue;
    EXPECT_LT(lockedBrightness[static_cast<std::size_t>(i)], Brightness(owned, cell) * 0.8) << "character " << i;
  }
}

TEST_F(StoreSceneRender, TheOfferAndTheAddCoinsPanel) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 40);
  ChStore* store = Open();
  ASSERT_NE(store, nullptr);
  store->CharacterLockNumber(5);
  store->CharacterLock(250);
  Frames(1);
  const std::vector<std::uint8_t> offer = StoreShot("store-offer");
  store->Purchased();
  Frames(1);
  const std::vector<std::uint8_t> panel = StoreShot("store-add-coins");
  // The panel's shade dims the store round its card: the buy button under it, for one.
  const Rect buy = static_cast<const RectTransform*>(store->buyBtn->transform())->worldRect();
  EXPECT_LT(Brightness(panel, buy), Brightness(offer, buy) * 0.8);
}
}  // namespace
