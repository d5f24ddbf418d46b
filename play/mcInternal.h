#pragma once
// Small helpers the ball controller's files share; only they include this.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "core/PrefKeys.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "services/LanguageLocalizationManager.h"
#include "ui/UiShow.h"

namespace mcInternal {
using UiShow::SetLabel;
using UiShow::Show;

inline bool VibrateOn() { return PlayerPrefs::GetInt(PrefKeys::vibrateOn) == 1; }

inline glm::quat Euler(float x, float y, float z) { return Transform::EulerRotation({x, y, z}); }

inline void Increment(std::string_view key) { PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1); }

// A localized text with "XXX" replaced by count; the English pattern without the table.
inline std::string LocalizedCount(std::string_view key, int count, std::string_view english) {
  return LanguageLocalizationManager::TextOr(key, english, std::to_string(count));
}

// A hell stage's progress in percent: the layer index over the tower's entries below the first platform.
inline int HellPercent(int layer, int entries) {
  if (entries < 2) return 0;
  const int p = layer * 100 / (entries - 1);
  return p < 0 ? 1 : std::min(p, 100);
}
}  // namespace mcInternal
