#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class Object;
class CloneMap;

// Owner of every live object, template, routine and delayed call, and the
// passes of the frame. Structure changes during a pass are deferred: objects
// and components added run from the next frame, destruction happens in
// FlushDestroyed at the end of the frame.
class World final {
 public:
  static constexpr int kTemplateScene = -1;    // templates: never woken, never updated
  static constexpr int kPersistentScene = -2;  // survives scene loads

  // Scene handle of the active scene.
  static int activeScene();
  // Scene that GameObject::Create puts new objects in: the active scene, or
  // the template store while a template is being built.
  static int creationScene();
  static void PushCreationScene(int scene);
  static void PopCreationScene();
  // Destroys the active scene's objects now and opens a new empty scene.
  static int ReplaceActiveScene();

  // Defers Awake / OnEnable of everything added until the outermost EndBatch,
  // so a scene's or a copy's components wake after the whole tree exists.
  static void BeginBatch();
  static void EndBatch();

  // Deep copy of a tree; the copy wakes if it is active (see BeginBatch).
  static GameObject* Instantiate(const GameObject& original, Transform* parent, int scene);
  // Queues destruction of an object or component after delay scaled seconds.
  static void Destroy(Object* object, float delay);
  // Moves a root object and its tree to the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);

  // Frame passes, in the order the engine calls them.
  static void RunFixedUpdate();
  static void RunStarts();
  static void RunUpdate();
  static void RunRoutines();
  static void RunInvokes();
  static void RunLateUpdate();
  static void FlushDestroyed();
  static void ApplicationPause(bool paused);

  // Every live (non-template) object, in creation order.
  static const std::vector<std::unique_ptr<GameObject>>& objects();
  // Destructions queued and not yet due (tests, benchmarks).
  static std::size_t pendingDestroyCount();
  // Count of live components (all objects, all scenes).
  static std::size_t componentCount();
  // Destroys everything, templates included (tests, shutdown).
  static void Reset();

  // Hooks from objects and components.
  static GameObject* NewObject(std::string name, int scene);
  static void OnComponentAdded(GameObject* owner, Component* component);
  static void OnParentChanged(Transform* transform);
  static void SetActive(GameObject* object, bool active);
  static void SetEnabled(Component* component, bool enabled);

  // Routines and delayed calls of components.
  static RoutineId StartRoutine(Component* owner, Routine routine);
  static void StopRoutine(RoutineId id);
  static void StopRoutines(const Component* owner);
  static void AddInvoke(Component* owner, std::string operation, double due);
  static void CancelInvokes(const Component* owner, const std::string* operation);
  static bool HasInvoke(const Component* owner, const std::string& operation);
  static std::size_t routineCount();
  // True once Start has run.
  static bool IsStarted(const Component* component);
  // True when the component's class leaves that frame hook to the base (learnt on its first call).
  static bool SkipsPass(const Component* component, std::uint8_t pass);

 private:
  // An object without its Transform, with room for that many components (copies bring their own).
  static GameObject* NewBareObject(std::string name, int scene, std::size_t components);
  static void Activate(GameObject* root, bool parentActive);
  static void SetTreeScene(GameObject* root, int scene);
  static GameObject* CloneTree(const GameObject& original, int scene, CloneMap& map);
  static void DestroyTreeNow(GameObject* root);
  static void DestroyComponentNow(Component* component);
  static void Compact();
  static void CompactPassLists();
};

// Copies a template or live object under parent (null: scene root).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Copies and places the copy at a world pose.
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Destroys an object (with its children) or a component at the end of the frame, or after delay seconds.
void Destroy(Object* object, float delay = 0);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// First component of type T on an object of the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (const auto& o : World::objects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& o : World::objects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* t : o->template GetComponents<T>()) out.push_back(t);
  }
  return out;
}
