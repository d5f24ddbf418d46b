#include "ui/PanelActivator.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

PanelActivator::PanelActivator() { RegisterOperation("ActivateObjects", &PanelActivator::ActivateObjects); }

void PanelActivator::RemapReferences(const CloneMap& map) {
  for (Ref<GameObject>& o : objects) map.Remap(o);
}

void PanelActivator::OnEnable() {
  if (auto* image = GetComponent<Image>()) image->SetEnabled(false);
  for (const Ref<GameObject>& o : objects)
    if (o) o->SetActive(false);
  lastTime = Time::realtimeSinceStartup();
}

void PanelActivator::Update() {
  if (Time::realtimeSinceStartup() - lastTime >= activateTime) ActivateObjects();
}

void PanelActivator::ActivateObjects() {
  if (auto* image = GetComponent<Image>()) image->SetEnabled(true);
  for (const Ref<GameObject>& o : objects)
    if (o) o->SetActive(true);
}
