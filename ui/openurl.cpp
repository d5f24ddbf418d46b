/*
 * Opens the privacy page through a named operation; without an address, nothing happens.
 */
#include "ui/openurl.h"

#include "core/AppLinks.h"
#include "platform/device/Browser.h"

openurl::openurl() { RegisterOperation("openprivacy", &openurl::openprivacy); }

void openurl::openprivacy() {
  if (auto address = AppLinks::Privacy()) Browser::OpenURL(*address);
}
