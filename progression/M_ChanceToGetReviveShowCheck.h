#pragma once
#include <string_view>

#include "platform/core/GameObject.h"

// The main menu's invitation to watch a video for revive tokens: when the
// component is created it decides, once, whether to show its child
// "AnChanceToGetRevive". It never hides it. The login calendar "7day" is its
// sibling child, so an open calendar keeps the offer away; and an offer
// pressed with time registration (or a calendar opened) less than an hour
// ago does too, as does a player who already holds plenty of tokens.
class M_ChanceToGetReviveShowCheck : public ComponentOf<M_ChanceToGetReviveShowCheck> {
 public:
  // Stored key of the moment the offer was last pressed with time registration.
  static constexpr std::string_view strLoginSeeAdGetReward = "LoginSeeAdGetReward_Time";
  static constexpr const char* kOffer = "AnChanceToGetRevive";
  static constexpr const char* kCalendar = "7day";
  // A player holding more tokens than this is not offered more.
  static constexpr int kMaxTokensForOffer = 22;

  void Awake() override;
  void DeclareReferences(References& refs) override;

 private:
  bool HeldBack() const;
};
