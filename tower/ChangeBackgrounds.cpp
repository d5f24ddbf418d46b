/*
 * Switches a level's background by hiding all eleven objects and then showing at most one. A
 * gameType above 0 takes slot 0; otherwise the index chooses, and only while Base::GameMode is 0,
 * so in other modes everything stays hidden.
 */
#include "tower/ChangeBackgrounds.h"

#include "platform/core/References.h"
#include "tower/Base.h"

Ref<GameObject>* ChangeBackgrounds::All(int k) {
  // Holds the members' addresses, so callers read or bind the real fields; k outside 0 to 10 gives
  // null.
  Ref<GameObject>* all[] = {&background0, &background1, &background2, &background3, &background4, &background5,
                            &background6, &background7, &background8, &background9, &background10};
  return k >= 0 && k <= 10 ? all[k] : nullptr;
}

void ChangeBackgrounds::change(int gameType, int index) {
  for (int k = 0; k <= 10; ++k)
    if (GameObject* g = All(k)->get()) g->SetActive(false);
  int shown = -1;
  if (gameType > 0) {
    shown = 0;
  } else if (Base::GameMode == 0) {
    // Above 10 the last digit decides: 12 shows background2, while 20 gives 0 and shows nothing.
    const int k = index <= 10 ? index : index % 10;
    // background10 is a spare: index 10 (and 0) shows nothing.
    if (k >= 1 && k <= 9) shown = k;
  }
  if (shown < 0) return;
  if (GameObject* g = All(shown)->get()) g->SetActive(true);
}

// background10 is the spare no level shows.
void ChangeBackgrounds::DeclareReferences(References& refs) {
  static constexpr const char* kNames[] = {"background0", "background1", "background2", "background3",
                                           "background4", "background5", "background6", "background7",
                                           "background8", "background9", "background10"};
  for (int k = 0; k <= 10; ++k) refs.Field(kNames[k], *All(k), k == 10 ? References::kOptional : References::kRequired);
}
