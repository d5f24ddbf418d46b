#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// Fills the first-revive guide's labels: how far the player got, and the
// tokens a revive would otherwise cost.
class FirstReviveInit : public ComponentOf<FirstReviveInit> {
 public:
  Ref<Text> m_per;
  Ref<Text> m_pay;

  void DeclareReferences(References& refs) override;
  // m_per reads per truncated toward zero and "%" (79.9 → "79%"), m_pay "(-pay)".
  void Init(float per, int pay);
};
