/*
 * Turns its targets on when enabled, but only while mc::stat is WAITTING; empty references are
 * skipped.
 */
#include "ui/ShowOnEnable.h"

#include "platform/core/References.h"
#include "play/mc.h"

void ShowOnEnable::DeclareReferences(References& refs) { refs.Field("targets", targets, References::kRequired); }

void ShowOnEnable::OnEnable() {
  if (mc::stat != mc::WAITTING) return;
  for (const Ref<GameObject>& target : targets)
    if (GameObject* go = target.get()) go->SetActive(true);
}
