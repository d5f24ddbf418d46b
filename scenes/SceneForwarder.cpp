/*
 * Logs the scene being left and the target's build index, then requests that scene.
 */
#include "scenes/SceneForwarder.h"

#include "platform/core/SceneManager.h"
#include "services/Debug.h"

void SceneForwarder::Start() {
  Debug::Log("scene '" + SceneManager::GetActiveScene().name + "' has no screens yet; going on to scene " +
             std::to_string(target));
  SceneManager::LoadScene(target);
}
