/*
 * Finds the component by its object's name or creates a lasting one; initialIndex matters only on
 * creation and never overwrites an existing NowIndex.
 */
#include "play/NowSkinIndex.h"

#include "platform/core/World.h"

NowSkinIndex* NowSkinIndex::GetOrCreate(int initialIndex) {
  if (GameObject* found = GameObject::Find(kObjectName))
    if (auto* index = found->GetComponent<NowSkinIndex>()) return index;
  GameObject* holder = GameObject::Create(kObjectName);
  auto* index = holder->AddComponent<NowSkinIndex>();
  index->NowIndex = initialIndex;
  DontDestroyOnLoad(holder);
  return index;
}
