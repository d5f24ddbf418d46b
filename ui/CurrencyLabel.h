#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// Keeps a chip's label on one of the player's amounts that no UI operation
// refreshes on the menus: the stored coin total "TotalCash", or the revive
// tokens, coins or crowns of Base. Written only when the amount changes.
class CurrencyLabel : public ComponentOf<CurrencyLabel> {
 public:
  enum class Source { TotalCash, ReviveTokens, Coins, Crowns };
  Source source = Source::TotalCash;
  Ref<Text> label;

  void OnEnable() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // The amount this label shows now.
  int Amount() const;

 private:
  void Refresh(bool force);
  int shown_ = 0;
};
