/*
 * Tells the scene manager which static Build function makes each scene: the five build scenes by
 * index and name, the samples by name alone. It then registers the templates that scenes copy. No
 * scene is built here, as only the functions are handed over. The store's song list hooks are set
 * first, through the same entry point.
 */
#include "scenes/GameScenes.h"

#include <iterator>

#include "music/AudioManager.h"
#include "platform/core/SceneManager.h"
#include "scenes/EngineDemoScene.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SkinGalleryScene.h"
#include "scenes/StoreScene.h"
#include "scenes/ThemeContent.h"
#include "scenes/TowerContent.h"
#include "scenes/TowerGalleryScene.h"
#include "scenes/UiGalleryScene.h"
#include "services/LanguageLocalizationManager.h"
#include "services/UIDebug.h"
#include "ui/ChStore.h"
#include "ui/MainMenu.h"

namespace {
// The store reaches the song list and the home menu through the scene flow's own classes.
void PlugTheStoreIntoTheSongList() {
  // The entries fill songList by position, so their order must match its fields. The instance is
  // looked up at each call, and opening or closing the list does nothing while there is none.
  ChStore::songList = {
      [] { return AudioManager::skipedAudio; },
      [] { return AudioManager::IsListOpen(); },
      [] {
        if (AudioManager* songs = AudioManager::Instance()) songs->OpenList();
      },
      [] {
        if (AudioManager* songs = AudioManager::Instance()) songs->CloseList();
      },
      [] { MainMenu::close = true; },
  };
}
}  // namespace

void GameScenes::Register() {
  PlugTheStoreIntoTheSongList();
  SceneManager::SetBuildScene(0, "Loading", LoadingScene::Build);
  SceneManager::SetBuildScene(1, "Menu", HomeScene::Build);
  SceneManager::SetBuildScene(2, "Store", StoreScene::Build);
  SceneManager::SetBuildScene(3, "Levels", LevelsScene::Build);
  SceneManager::SetBuildScene(4, "Game", GameScene::Build);
  const SceneManager::Builder samples[] = {EngineDemoScene::Build, TowerGalleryScene::Build, UiGalleryScene::Build,
                                           SkinGalleryScene::Build};
  // Names and builders pair by position: samples[1], the tower gallery, goes under
  // "tower-gallery". This compares lengths only, so a swapped pair still compiles.
  static_assert(std::size(samples) == std::size(kSampleScenes));
  for (std::size_t i = 0; i < std::size(samples); ++i) SceneManager::AddNamedScene(kSampleScenes[i], samples[i]);
  TowerContent::Register();
  ThemeContent::Register();
  UIDebug::RegisterTemplate();
  LanguageLocalizationManager::RegisterTemplate();
}
