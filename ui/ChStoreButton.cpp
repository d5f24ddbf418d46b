/*
 * Forwards presses to the store in two steps. The character number goes first, because the store's
 * purchase and highlight work on the last number given; the price or the selection follows.
 */
#include "ui/ChStoreButton.h"

#include "platform/core/References.h"
#include "ui/ChStore.h"

ChStoreButton::ChStoreButton() {
  RegisterOperation("OnLockPress", &ChStoreButton::OnLockPress);
  RegisterOperation("OnCharacterPress", &ChStoreButton::OnCharacterPress);
}

void ChStoreButton::DeclareReferences(References& refs) { refs.Field("store", store, References::kRequired); }

void ChStoreButton::OnLockPress() {
  if (ChStore* s = store.get()) {
    s->CharacterLockNumber(character);
    s->CharacterLock(chPrice);
  }
}

void ChStoreButton::OnCharacterPress() {
  if (ChStore* s = store.get()) {
    s->CharacterLockNumber(character);
    s->SelectPlayer(character);
  }
}
