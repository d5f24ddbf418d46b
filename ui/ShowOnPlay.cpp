#include "ui/ShowOnPlay.h"

#include "core/PrefKeys.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "tower/Base.h"

void ShowOnPlay::DeclareReferences(References& refs) {
  refs.Field("targets", targets, References::kRequired);
  refs.Field("firstPlayHint", firstPlayHint, References::kOptional);
}

// The round state is class-wide and outlives the scene, so only a built tower says that play has begun here.
void ShowOnPlay::Update() {
  if (done_ || mc::stat != mc::PLAYING) return;
  Base* base = Base::Instance();
  if (!base || base->platforms.size() < 2) return;
  done_ = true;
  for (const Ref<GameObject>& target : targets)
    if (GameObject* go = target.get()) go->SetActive(true);
  if (GameObject* hint = firstPlayHint.get(); hint && PlayerPrefs::GetInt(PrefKeys::isFirstPlay, 1) != 0)
    hint->SetActive(true);
  // Nothing more to watch for: off the per-frame list.
  SetEnabled(false);
}
