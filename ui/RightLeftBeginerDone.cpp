/*
 * Update watches for a touch or a left mouse press and calls OnClick, which hides the object and
 * stores the flag that ShowOnPlay checks before showing its hint.
 */
#include "ui/RightLeftBeginerDone.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"

RightLeftBeginerDone::RightLeftBeginerDone() { RegisterOperation("OnClick", &RightLeftBeginerDone::OnClick); }

void RightLeftBeginerDone::Update() {
  if (Input::touchCount() > 0 || Input::GetMouseButtonDown(0)) OnClick();
}

void RightLeftBeginerDone::OnClick() {
  gameObject()->SetActive(false);
  PlayerPrefs::SetInt(PrefKeys::isFirstPlay, 0);
}
