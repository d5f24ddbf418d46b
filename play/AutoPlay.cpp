/*
 * Tries once, on its first Update, to start the level through UI, or through Base without one.
 */
#include "play/AutoPlay.h"

#include "tower/Base.h"
#include "ui/UI.h"

void AutoPlay::Update() {
  if (started) return;
  started = true;
  Base* base = Base::Instance();
  if (!base || base->platforms.size() > 1) return;
  if (UI* ui = UI::Instance())
    ui->GamePlay();
  else
    base->StartGame();
}
