/*
 * Rewrites the label on every update as views used over views allowed, such as "2/5", loading the
 * limit first so the table's value shows.
 */
#include "progression/updateSeeAdText.h"

#include <string>

#include "platform/core/References.h"
#include "platform/ui/Text.h"
#include "progression/initGiftItem1.h"

void updateSeeAdText::DeclareReferences(References& refs) { refs.Field("text", text, References::kRequired); }

void updateSeeAdText::Update() {
  Text* label = text.get();
  if (!label) return;
  initGiftItem1::LoadViewLimit();
  label->SetText(std::to_string(initGiftItem1::ADSLimitCount) + "/" + std::to_string(initGiftItem1::ADSLimitCountMax));
}
