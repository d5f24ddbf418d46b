#include "progression/FirstReviveInit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/References.h"
#include "platform/ui/Text.h"

void FirstReviveInit::DeclareReferences(References& refs) {
  refs.Field("m_per", m_per, References::kRequired);
  refs.Field("m_pay", m_pay, References::kRequired);
}

void FirstReviveInit::Init(float per, int pay) {
  // A share that is not a number reads as 0, and a wild one is held where the cast stays defined.
  const long whole = std::isfinite(per) ? static_cast<long>(std::trunc(std::clamp(per, -1e6f, 1e6f))) : 0;
  if (Text* label = m_per.get()) label->SetText(std::to_string(whole) + "%");
  if (Text* label = m_pay.get()) label->SetText("(-" + std::to_string(pay) + ")");
}
