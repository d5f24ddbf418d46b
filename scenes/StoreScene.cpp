#include "scenes/StoreScene.h"

#include "platform/core/GameObject.h"
#include "scenes/SceneForwarder.h"

// Until the store's screen is built the scene passes the player on to the game.
void StoreScene::Build() { GameObject::Create(kRootName)->AddComponent<SceneForwarder>()->target = 4; }
