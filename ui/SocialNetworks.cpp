/*
 * Joins title and address with a line feed and passes them on with a localized notice, or with the
 * bare address when there is no localization manager.
 */
#include "ui/SocialNetworks.h"

#include <string>

#include "platform/device/ShareSheet.h"
#include "services/LanguageLocalizationManager.h"

void SocialNetworks::ShareURL(std::string_view title, std::string_view url) {
  const std::string text = std::string(title) + "\n" + std::string(url);
  LanguageLocalizationManager* l10n = LanguageLocalizationManager::GetInstance();
  ShareSheet::Share(text, l10n ? l10n->GetString(kCopiedKey) : std::string(url));
}
