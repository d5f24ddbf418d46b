/*
 * Decides at each enabling of the screen whether the guide shows, and fills its labels only when
 * it does. The progress share comes from the live ball and tower, and Shows adds the conditions on
 * game mode and stored values. Close hides the panel and stores nothing, so the same conditions
 * can bring it up again.
 */
#include "progression/FirstReviveGuide.h"

#include "core/PrefKeys.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "progression/FirstReviveInit.h"
#include "tower/Base.h"
#include "ui/UI.h"

FirstReviveGuide::FirstReviveGuide() { RegisterOperation("Close", &FirstReviveGuide::Close); }

void FirstReviveGuide::DeclareReferences(References& refs) {
  refs.Field("guide", guide, References::kRequired);
  refs.Field("init", init, References::kRequired);
}

bool FirstReviveGuide::Shows(float percent) {
  return Base::GameMode == 0 && percent >= kFromPercent && PlayerPrefs::GetInt(PrefKeys::PlayerFirst80PerDie) == 0 &&
         PlayerPrefs::GetInt(PrefKeys::ReviveCount) == 0;
}

// The share is the one the fail step hands the revive offer: the next layer's
// index over the last entry's.
void FirstReviveGuide::OnEnable() {
  GameObject* panel = guide.get();
  if (!panel) return;
  const mc* ball = mc::Instance();
  const Base* base = Base::Instance();
  const std::size_t entries = base ? base->platforms.size() : 0;
  // Platform 40 of 51 entries gives 40 * 100 / 50 = 80, which just qualifies. A single entry would
  // make the divisor 0, so it reads as 0.
  const float percent =
      ball && entries > 1 ? static_cast<float>(ball->currentPlayformId) * 100.0f / static_cast<float>(entries - 1) : 0;
  const bool show = mc::stat == mc::DEAD && Shows(percent);
  // Set either way, so a guide left up by an earlier showing is put away.
  panel->SetActive(show);
  if (show)
    if (FirstReviveInit* labels = init.get()) labels->Init(percent, UI::kRevivePrice);
}

void FirstReviveGuide::Close() {
  if (GameObject* panel = guide.get()) panel->SetActive(false);
}
