#include "ui/StageCaption.h"

#include <string>

#include "platform/core/References.h"
#include "platform/ui/Text.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"

void StageCaption::DeclareReferences(References& refs) { refs.Field("label", label, References::kRequired); }

// Without the table (a scene built outside the game) the English pattern stands in for the lookup.
void StageCaption::Start() {
  Text* text = label.get();
  if (!text) return;
  const bool hell = Base::GameMode != 0;
  // The level manager captions a reward stage itself when it loads.
  if (!hell && Base::gametype == 2) return;
  const char* key = hell ? "HELL_STAGE" : "LEVEL";
  const std::string number = std::to_string(hell ? Base::GameMode : Base::currentLevel + 1);
  std::string caption = LanguageLocalizationManager::TextOr(key, hell ? "Hell stage XXX" : "Level XXX", number);
  text->SetText(std::move(caption));
}
