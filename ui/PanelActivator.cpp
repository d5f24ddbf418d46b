/*
 * Hides an image and a list of objects on enable, then polls real time in Update until the wait is
 * over and ActivateObjects reveals them.
 */
#include "ui/PanelActivator.h"

#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

PanelActivator::PanelActivator() { RegisterOperation("ActivateObjects", &PanelActivator::ActivateObjects); }

void PanelActivator::DeclareReferences(References& refs) { refs.Field("objects", objects, References::kRequired); }

void PanelActivator::OnEnable() {
  if (auto* image = GetComponent<Image>()) image->SetEnabled(false);
  for (const Ref<GameObject>& o : objects)
    if (o) o->SetActive(false);
  // Taken on each enable, so the wait starts afresh: enabled at 10.0 with activateTime 1.5, the
  // reveal comes from 11.5 on.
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
