#include "progression/seeAdGetRevive.h"

#include "platform/core/Clock.h"
#include "progression/M_ChanceToGetReviveShowCheck.h"
#include "progression/StoredMoment.h"
#include "services/Debug.h"
#include "ui/UI.h"

seeAdGetRevive::seeAdGetRevive() { RegisterOperation("onClick", &seeAdGetRevive::onClickControl); }

void seeAdGetRevive::onClick(bool registerTime) { startADS(registerTime); }

void seeAdGetRevive::RegisterTime() {
  StoredMoment::Write(M_ChanceToGetReviveShowCheck::strLoginSeeAdGetReward, Clock::Now());
}

// Opening the offer's box shows it and plays its video (closing it again when no network has one).
void seeAdGetRevive::startADS(bool registerTime) {
  if (registerTime) RegisterTime();
  UI* ui = UI::Instance();
  if (!ui) {
    Debug::LogWarning("seeAdGetRevive: no UI in the scene to open the ad box");
    return;
  }
  ui->OpenNOADBox(registerTime ? kTypeWithTime : kTypeWithoutTime, nullptr);
}
