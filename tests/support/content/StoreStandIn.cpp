/*
 * Puts a small scene with a Play button in the store's place when the registered store scene moves
 * on by itself. Prepare tries that scene first and swaps in Build only if it left. The button
 * reaches OnPlay through the name registered in the constructor, and Update answers close requests
 * raised in ChStore::chClose.
 */
#include "support/StoreStandIn.h"

#include "music/AudioManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "support/GameSceneHarness.h"
#include "ui/ChStore.h"

namespace {
void Build() {
  CanvasScaler* canvas = UiKit::ScreenCanvas("StoreStandIn", 3);
  auto* store = canvas->gameObject()->AddComponent<StoreStandIn>();
  MenuWidgets::Pill("Play", canvas->transform(), {0.5f, 0}, {0, 300}, {400, 120}, BoxKit::kGreen, "PLAY", nullptr,
                    store, "OnPlay");
}
}  // namespace

StoreStandIn::StoreStandIn() { RegisterOperation("OnPlay", &StoreStandIn::OnPlay); }

void StoreStandIn::OnPlay() {
  if (AudioManager::skipedAudio)
    if (AudioManager* songs = AudioManager::Instance()) songs->OpenList();
  SceneManager::LoadScene(3);
}

void StoreStandIn::Update() {
  if (!ChStore::chClose) return;
  // Cleared first, so one request is used up even when there is no AudioManager.
  ChStore::chClose = false;
  if (AudioManager* songs = AudioManager::Instance()) songs->CloseList();
}

bool StoreStandIn::Prepare(int level, std::uint32_t seed) {
  GameSceneHarness::Prepare(level, seed);
  SceneManager::LoadScene(2);
  SceneManager::FlushPendingLoad();
  GameSceneHarness::Frames(2);
  const bool forwards = SceneManager::GetActiveScene().buildIndex != 2;
  // The trial changed the global state, so everything is prepared again from the start with the
  // same level and seed.
  GameSceneHarness::Reset();
  GameSceneHarness::Prepare(level, seed);
  if (forwards) SceneManager::SetBuildScene(2, "Store", &Build);
  return forwards;
}
