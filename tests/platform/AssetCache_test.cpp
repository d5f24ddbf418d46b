/*
 * Tests that loaded sounds and pictures are shared by path and leave the cache only when
 * UnloadUnusedAssets finds no other holder. Ownership is by shared pointer, so dropping a pointer
 * makes an asset eligible and does not remove it by itself. Templates and playing sources count as
 * holders through the clips they keep. Failed loads are never entered, and a preload must not
 * change what the later load returns.
 */
#include "platform/core/AssetCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"
#include "support/ScratchDir.h"

namespace {
class AssetCacheTest : public ::testing::Test {
 protected:
  // The search paths are global, so TearDown empties them again to keep one test's folders from
  // serving the next.
  void SetUp() override { Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR}); }
  void TearDown() override {
    Engine::Shutdown();
    Resources::SetSearchPaths({});
  }
};

TEST_F(AssetCacheTest, LoadsOfOneFileShareTheClipUntilNothingElseHoldsIt) {
  auto first = AudioClip::Load("sounds/click");
  ASSERT_EQ(first->loadState(), AudioClip::LoadState::Loaded);
  EXPECT_EQ(AudioClip::Load("sounds/click"), first);
  // The return value is the number of assets dropped, so 0 here means the clip that first points
  // to survived.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u) << "the clip is still held";
  first.reset();
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
  EXPECT_EQ(AssetCache::size(), 0u);
  auto again = AudioClip::Load("sounds/click");
  EXPECT_EQ(again->loadState(), AudioClip::LoadState::Loaded) << "loaded afresh from the file";
  EXPECT_EQ(AssetCache::size(), 1u);
}

TEST_F(AssetCacheTest, ThePlayingSongAndTheTemplatesStayWhatTheGameSceneLeftGoes) {
  int builds = 0;
  // The builder runs when the template is first loaded. It captures builds by reference, so the
  // counter shows whether a later LoadTemplate ran it again.
  Resources::RegisterTemplate("Kept", [&builds](GameObject& root) {
    ++builds;
    auto* source = root.AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("sounds/coin"));
  });
  GameObject* kept = Resources::LoadTemplate("Kept");
  auto* song = GameObject::Create("Songs")->AddComponent<AudioSource>();
  DontDestroyOnLoad(song->gameObject());
  song->SetClip(AudioClip::Load("Songs/Amber Sky", AudioClip::LoadType::Streaming));
  song->Play();
  // What only a scene now gone used: loaded, then let go.
  AudioClip::Load("sounds/win");
  ASSERT_NE(Texture2D::LoadResource("ui/atlas.png"), nullptr);
  // The four are the coin sound held by the template, the song held by its source, and the win
  // sound and the picture that nobody but the cache holds.
  EXPECT_EQ(AssetCache::size(), 4u);

  EXPECT_EQ(Resources::UnloadUnusedAssets(), 2u) << "the win sound and the picture";
  EXPECT_EQ(Resources::LoadTemplate("Kept"), kept);
  EXPECT_EQ(builds, 1) << "the template is not built again";
  EXPECT_EQ(AudioClip::Load("sounds/coin"), kept->GetComponent<AudioSource>()->clip());
  EXPECT_EQ(AudioClip::Load("Songs/Amber Sky", AudioClip::LoadType::Streaming), song->clip());
}

TEST_F(AssetCacheTest, APictureIsSharedByItsPathAndAMissingOneIsNotKept) {
  auto a = Texture2D::LoadResource("ui/atlas.png");
  EXPECT_EQ(Texture2D::LoadResource("ui/atlas.png"), a);
  EXPECT_EQ(Texture2D::LoadResource("ui/none.png"), nullptr);
  // The two loaders report a missing file differently: a picture gives a null pointer, a sound
  // gives a clip in the Failed state. Neither adds to the cache, so only the atlas is counted.
  EXPECT_EQ(AudioClip::Load("sounds/none")->loadState(), AudioClip::LoadState::Failed);
  EXPECT_EQ(AssetCache::size(), 1u);
}
}  // namespace

namespace {
// A picture whose every pixel differs, so a flipped or shifted decode shows.
std::vector<std::uint8_t> WriteMarkedPicture(const std::filesystem::path& file) {
  Texture2D picture(3, 2);
  // Red runs 0, 0.5, 1 along x and green is 0 or 1 by row, so all six pixels differ.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, Color(x / 2.0f, float(y), 0.5f, 1));
  EXPECT_TRUE(picture.SavePNG(file));
  return picture.pixels();
}
}  // namespace

// A preload only moves the decoding earlier: the load that follows gives the pixels a plain load
// gives, and a picture that cannot be read fails that load as it would have without the preload.
TEST_F(AssetCacheTest, APreloadedPictureLoadsAsItWouldWithoutAndABrokenOneStillFailsItsLoad) {
  ScratchDir dir("preload");
  const std::vector<std::uint8_t> written = WriteMarkedPicture(dir.path() / "marked.png");
  // The temporary stream closes at the end of the statement, so the text is on disk before any
  // preload can read it.
  std::ofstream(dir.path() / "broken.png") << "not a picture";
  Resources::SetSearchPaths({dir.path()});

  Texture2D::Preload("marked.png");
  // Asking twice must be harmless; the load below still has to give a single good picture.
  Texture2D::Preload("marked.png");
  Texture2D::Preload("broken.png");
  Texture2D::Preload("absent.png");
  const auto preloaded = Texture2D::LoadResource("marked.png");
  ASSERT_NE(preloaded, nullptr);
  EXPECT_EQ(preloaded->width(), 3);
  EXPECT_EQ(preloaded->height(), 2);
  EXPECT_EQ(preloaded->pixels(), written);
  // Reads the same file by its full path as a second opinion on the decoded pixels.
  EXPECT_EQ(Texture2D::Load(dir.path() / "marked.png")->pixels(), written);
  EXPECT_EQ(preloaded->name(), "marked");
  EXPECT_EQ(Texture2D::LoadResource("marked.png"), preloaded) << "kept once loaded";

  // Cleared here so that the message found below can only have been written from this point on,
  // not by the preload calls.
  Log::Clear();
  EXPECT_EQ(Texture2D::LoadResource("broken.png"), nullptr);
  EXPECT_TRUE(Log::Contains("cannot load the picture")) << "the worker's error is logged by the load";
  EXPECT_EQ(Texture2D::LoadResource("absent.png"), nullptr);
  EXPECT_EQ(AssetCache::size(), 1u);
}
