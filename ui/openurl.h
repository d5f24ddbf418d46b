#pragma once
#include "platform/core/GameObject.h"

// The privacy-policy link: opens the page whose address the settings table holds.
class openurl : public ComponentOf<openurl> {
 public:
  openurl();
  void openprivacy();
};
