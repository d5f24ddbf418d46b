/*
 * Tests the song player through its static queries and its saved settings: one player stays
 * current across scene loads, the list counts as open only while a player's panels are, Skip
 * chooses the next scene, and muting is written to PlayerPrefs. Each test loads a numbered scene
 * before MakeSongPlayer, then acts on the returned player and reads the outcome from AudioManager,
 * SceneManager or PlayerPrefs. Where scenes load or objects go away, frames are ticked before the
 * result is checked.
 */
#include "music/AudioManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "support/ClassState.h"
#include "support/EmptyScenesTest.h"
#include "support/SongPlayer.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class AudioManagerTest : public EmptyScenesTest {};

TEST_F(AudioManagerTest, TheFirstPlayerSurvivesLoadsAndALaterOneRemovesItself) {
  SceneManager::LoadSceneNow("Scene1");
  AudioManager* first = MakeSongPlayer();
  // Opening the list on the first player only makes the last check telling: the copy never opens
  // one, so an open list must belong to the survivor.
  first->OpenList();
  SceneManager::LoadSceneNow("Scene2");
  ASSERT_EQ(AudioManager::Instance(), first);
  // Held as a Ref because the object is expected to be destroyed during the tick; the Ref then
  // tests false, where a raw pointer would dangle.
  const Ref<AudioManager> copy = MakeSongPlayer();
  Engine::Tick(kFrame);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_TRUE(AudioManager::IsListOpen()) << "the first player's list is the one that counts";
  EXPECT_FALSE(copy) << "the copy is gone";
}

TEST_F(AudioManagerTest, TheListIsOpenExactlyWhileItsPanelsAre) {
  SceneManager::LoadSceneNow("Scene1");
  EXPECT_FALSE(AudioManager::IsListOpen()) << "no player, no list";
  AudioManager* player = MakeSongPlayer();
  EXPECT_FALSE(AudioManager::IsListOpen());
  player->OpenList();
  EXPECT_TRUE(AudioManager::IsListOpen());
  player->CloseList();
  EXPECT_FALSE(AudioManager::IsListOpen());
}

TEST_F(AudioManagerTest, SkipGoesOnToTheStoreOrTheLevelChooserAndClosesTheListThere) {
  struct Case {
    int from;
    bool skipedAudio;
    int to;
  };
  // In the game scene skipping only closes the list.
  for (const Case& c : {Case{2, false, 2}, Case{3, true, 3}, Case{2, true, 3}, Case{4, false, 4}, Case{4, true, 4}}) {
    SCOPED_TRACE(std::to_string(c.from) + (c.skipedAudio ? " after the store button" : ""));
    SceneManager::LoadSceneNow("Scene" + std::to_string(c.from));
    AudioManager* player = MakeSongPlayer();
    player->OpenList();
    AudioManager::skipedAudio = c.skipedAudio;
    // The scene's handle tells a reload from no load at all. In the case from 2 to 2 the build
    // index stays 2 and only the handle changes.
    const int loadsBefore = SceneManager::GetActiveScene().handle;
    player->Skip();
    Engine::Tick(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.to);
    EXPECT_EQ(SceneManager::GetActiveScene().handle != loadsBefore, c.from != 4) << "a new scene was loaded";
    Engine::Tick(kFrame);
    Engine::Tick(kFrame);
    EXPECT_FALSE(AudioManager::IsListOpen());
    Engine::Shutdown();
    // skipedAudio is static and would outlive the engine, so class state is reset as well before
    // the next case.
    ClassState::ResetAll();
  }
}

TEST_F(AudioManagerTest, MutingStoresTheChoice) {
  SceneManager::LoadSceneNow("Scene1");
  AudioManager* player = MakeSongPlayer();
  player->MuteAudioManager();
  EXPECT_TRUE(player->adSource->mute());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::admute), 1);
  player->UnMuteAudioManager();
  EXPECT_FALSE(player->adSource->mute());
  // The default of -1 separates a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::admute, -1), 0);
}
}  // namespace
