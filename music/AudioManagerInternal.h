#pragma once
// Small helpers the song player's files share; only they include this.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace AudioManagerInternal {
// The game scene, where choosing or skipping only closes the list.
constexpr int kGameScene = 4;
constexpr int kStoreScene = 2;
constexpr int kLevelScene = 3;
// The list closes this long after the next scene is asked for, once that scene runs.
constexpr float kCloseDelay = 0.02f;
// Shipped songs with their own pictures; later numbers share the generic ones.
constexpr int kPicturedSongs = 31;

inline std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

inline GameObject* Child(GameObject* button, int index) {
  if (!button || index >= button->transform()->childCount()) return nullptr;
  return button->transform()->GetChild(index)->gameObject();
}

inline void Show(GameObject* button, int index, bool on) {
  if (GameObject* child = Child(button, index)) child->SetActive(on);
}

inline bool Shown(GameObject* button, int index) {
  GameObject* child = Child(button, index);
  return child && child->activeSelf();
}

inline int Number(const GameObject* button) { return button ? std::atoi(button->name().c_str()) : 0; }
}  // namespace AudioManagerInternal
