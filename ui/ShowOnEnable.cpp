#include "ui/ShowOnEnable.h"

#include "platform/core/CloneMap.h"
#include "play/mc.h"

void ShowOnEnable::RemapReferences(const CloneMap& map) {
  for (Ref<GameObject>& target : targets) map.Remap(target);
}

void ShowOnEnable::OnEnable() {
  if (mc::stat != mc::WAITTING) return;
  for (const Ref<GameObject>& target : targets)
    if (GameObject* go = target.get()) go->SetActive(true);
}
