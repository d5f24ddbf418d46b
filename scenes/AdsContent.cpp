#include "scenes/AdsContent.h"

#include "platform/core/GameObject.h"
#include "services/AdsInitializer.h"

// Built inactive so the ad units are on the component before it wakes.
void AdsContent::Build() {
  GameObject* holder = GameObject::Create("AdsInitializer");
  holder->SetActive(false);
  AdsInitializer::ApplySettings(*holder->AddComponent<AdsInitializer>());
  holder->SetActive(true);
}
