#include "platform/core/AssetCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"

namespace {
class AssetCacheTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(AudioClip::Load("sounds/none")->loadState(), AudioClip::LoadState::Failed);
  EXPECT_EQ(AssetCache::size(), 1u);
}
}  // namespace
