#pragma once
// Small helpers the UI controller's files share; only they include this.
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "services/LanguageLocalizationManager.h"

namespace UIInternal {
inline void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

template <class T>
void ShowOf(const Ref<T>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

inline bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

inline void SetLabel(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// Without the table (a scene set up without it) the fallback shows rather than nothing; the key when none is given.
inline std::string Localized(std::string_view key, std::string_view fallback = {}) {
  return LanguageLocalizationManager::TextOr(key, fallback.empty() ? key : fallback);
}
}  // namespace UIInternal
