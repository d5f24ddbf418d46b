/*
 * Registers OnClick by name so a button can activate this object.
 */
#include "ui/ActiveSelf.h"

#include "platform/core/GameObject.h"

ActiveSelf::ActiveSelf() { RegisterOperation("OnClick", &ActiveSelf::OnClick); }

void ActiveSelf::OnClick() { gameObject()->SetActive(true); }
