#pragma once
// Small helpers the UI controller's files share; only they include this.
#include <string>
#include <string_view>

#include "services/LanguageLocalizationManager.h"
#include "ui/UiShow.h"

namespace UIInternal {
using UiShow::SetLabel;
using UiShow::Show;
using UiShow::Shown;
using UiShow::ShowOf;

// Without the table (a scene set up without it) the fallback shows rather than nothing; the key when none is given.
inline std::string Localized(std::string_view key, std::string_view fallback = {}) {
  return LanguageLocalizationManager::TextOr(key, fallback.empty() ? key : fallback);
}
}  // namespace UIInternal
