#pragma once
#include <string_view>

#include "platform/core/GameObject.h"

// Sharing a link with the platform's share sheet. On a phone it goes through
// the Java class "com.myplugin.test.ShareClass" (its static "instance", then
// "ShareOnClick" with title, a line feed and the address). The desktop has no
// share sheet: the same text goes to the clipboard and a toast says so.
class SocialNetworks : public ComponentOf<SocialNetworks> {
 public:
  // The toast's localization key.
  static constexpr const char* kCopiedKey = "LINK_COPIED";

  static void ShareURL(std::string_view title, std::string_view url);
};
