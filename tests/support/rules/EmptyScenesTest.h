#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "support/ClassState.h"

// Tests of menu and song-list logic on a bare engine: an in-memory store, every
// class's state reset, and five empty build scenes "Scene0" to "Scene4" to load,
// so a component can ask for a scene change and see it happen. A fixture that
// adds to SetUp calls this one first.
class EmptyScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
    for (int i = 0; i < 5; ++i) SceneManager::SetBuildScene(i, "Scene" + std::to_string(i), [] {});
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    ClassState::ResetAll();
  }
  // Runs n frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60);
  }
};
