/*
 * Owns the objects and templates and drives components through their life. A component wakes
 * through SetEnabled, which runs Awake and OnEnable, enters it in the pass lists and queues its
 * Start; RunStarts and the frame passes then work from those lists. Destroy queues a request,
 * FlushDestroyed runs the hooks of what is due, and Compact frees whole objects afterwards, so a
 * tree's hooks run while its objects still exist. Hooks can call back into this code at almost any
 * point, which is why loops use indexes, fixed bounds and marks instead of erasing at once.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <limits>

#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace {
// owner is tested before the component is used, while ownerKey is a plain address for comparison.
// running protects a coroutine frame that is executing: others may set stopped, but the frame is
// destroyed after its step returns.
struct RoutineEntry {
  Ref<Component> owner;
  const Component* ownerKey;
  Routine::Handle handle;
  RoutineId id;
  bool stopped = false;
  bool running = false;
};

// due is an absolute time on the scaled clock. done marks a finished or cancelled entry, which
// stays in place until the end of RunInvokes so that indexes into the list hold.
struct InvokeEntry {
  Ref<Component> owner;
  const Component* ownerKey;
  std::string operation;
  double due;
  bool done = false;
};

// Destroy fills either object or component and leaves the other null.
struct PendingDestroy {
  Ref<GameObject> object;
  Ref<Component> component;
  double due;
};

struct State {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<std::unique_ptr<GameObject>> templates;
  std::vector<Ref<Component>> startQueue;
  std::vector<Ref<Component>> wakeQueue;
  std::vector<RoutineEntry> routines;
  std::vector<InvokeEntry> invokes;
  std::vector<PendingDestroy> destroys;
  // The soonest due of the queued destructions.
  double earliestDestroy = std::numeric_limits<double>::infinity();
  // Number of open BeginBatch calls; while it is above zero, waking is queued instead of done.
  int batchDepth = 0;
  // Scene numbers start at 1 because 0 marks an object that is in no scene any more.
  int activeScene = 1;
  int nextScene = 2;
  RoutineId nextRoutine = 1;
  bool needsCompaction = false;
  // Woken components per frame pass (fixed, update, late), so a pass visits
  // only what may have a hook instead of every object of a tall tower.
  std::vector<Component*> passLists[3];
  // A stack of overrides: the last one pushed wins over activeScene.
  std::vector<int> creationScenes;
  // Scratch lists of Activate.
  std::vector<std::pair<GameObject*, bool>> activationStack;
  std::vector<GameObject*> activated;
};

State& S() {
  static State s;
  return s;
}

// The objects of a tree, parents before children, for a walk that changes no parent.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* c : root->transform()->children()) CollectTree(c->gameObject(), out);
}

// Objects and components of a tree, to size the lists of a copy.
void CountTree(const GameObject& root, std::size_t& objects, std::size_t& components) {
  ++objects;
  components += root.components().size();
  for (Transform* c : root.transform()->children()) CountTree(*c->gameObject(), objects, components);
}

}  // namespace

int World::activeScene() { return S().activeScene; }
int World::creationScene() { return S().creationScenes.empty() ? S().activeScene : S().creationScenes.back(); }
void World::PushCreationScene(int scene) { S().creationScenes.push_back(scene); }
void World::PopCreationScene() {
  if (!S().creationScenes.empty()) S().creationScenes.pop_back();
}

const std::vector<std::unique_ptr<GameObject>>& World::objects() { return S().objects; }

std::size_t World::componentCount() {
  std::size_t n = 0;
  for (const auto& o : S().objects) n += o->components().size();
  return n;
}

std::size_t World::pendingDestroyCount() { return S().destroys.size(); }

std::size_t World::routineCount() { return S().routines.size(); }

GameObject* World::NewObject(std::string name, int scene) {
  GameObject* raw = NewBareObject(std::move(name), scene, 1);
  raw->SetTransform(std::make_unique<Transform>());
  return raw;
}

// The object has no transform until the caller sets one, which must happen before any tree walk
// reaches it. The returned pointer stays valid as the list grows, because the list holds owning
// pointers and not the objects.
GameObject* World::NewBareObject(std::string name, int scene, std::size_t components) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  go->SetName(std::move(name));
  go->scene_ = scene;
  go->components_.reserve(components);
  GameObject* raw = go.get();
  (scene == kTemplateScene ? S().templates : S().objects).push_back(std::move(go));
  return raw;
}

namespace {
// Passing the component its own flag makes SetEnabled take the first-time path. For one already
// woken nothing changes and no hook runs, so a repeated wake does no harm.
void Wake(Component* c) {
  GameObject* go = c->gameObject();
  if (!go || !go->activeInHierarchy()) return;
  World::SetEnabled(c, c->enabled());  // runs Awake / OnEnable as needed
}
}  // namespace

// A component added to an inactive object sleeps until Activate reaches it; one in a template does
// not wake.
void World::OnComponentAdded(GameObject* owner, Component* component) {
  if (owner->scene_ == kTemplateScene || !owner->activeInHierarchy()) return;
  if (S().batchDepth > 0) {
    S().wakeQueue.emplace_back(component);
    return;
  }
  Wake(component);
}

// On an inactive object or in a template the flag is merely stored. Awake runs even for a disabled
// component, but OnEnable and the start queue need the flag set.
void World::SetEnabled(Component* c, bool enabled) {
  GameObject* go = c->gameObject();
  const bool wasEnabled = c->enabled_;
  c->enabled_ = enabled;
  if (!go || go->scene_ == kTemplateScene || !go->activeInHierarchy()) return;
  if (!c->awoken_) {
    // Set before Awake, so that a SetEnabled call from inside Awake does not run Awake again.
    c->awoken_ = true;
    // Added to all three lists here; RunPass later drops it from those whose hook its class does
    // not use.
    for (auto& list : S().passLists) list.push_back(c);
    c->Awake();
    // Awake may have disabled the component or hidden its object. OnEnable and Start then wait
    // until it is enabled or shown again.
    if (!c->enabled_ || !go->activeInHierarchy()) return;
    c->OnEnable();
    if (!c->started_) S().startQueue.emplace_back(c);
    return;
  }
  if (enabled && !wasEnabled) {
    c->OnEnable();
    if (!c->started_) S().startQueue.emplace_back(c);
  } else if (!enabled && wasEnabled) {
    c->OnDisable();
  }
}

void World::BeginBatch() { ++S().batchDepth; }

// An Awake that instantiates opens and closes an inner batch, which walks this same queue from its
// start and clears it. Components already woken are unaffected, and the outer loop then finds the
// queue empty and ends.
void World::EndBatch() {
  if (--S().batchDepth > 0) return;
  // Wake in order; waking may add more (a component adding another).
  for (std::size_t i = 0; i < S().wakeQueue.size(); ++i) {
    if (Component* c = S().wakeQueue[i].get()) Wake(c);
  }
  S().wakeQueue.clear();
}

// The object's own flag is not enough: under a hidden parent it stays hidden, and its hooks run
// when the parent is shown.
void World::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  const Transform* p = object->transform()->parent();
  Activate(object, !p || p->gameObject()->activeInHierarchy());
}

void World::Activate(GameObject* root, bool parentActive) {
  State& s = S();
  // Flags of the whole tree first, so every hook sees the final state. No hook runs during the walk,
  // so one stack serves every call; the changed objects go on a shared list whose tail is this call's,
  // because the hooks below may activate other trees, which add and then drop their own tail.
  const std::size_t first = s.activated.size();
  auto& stack = s.activationStack;
  stack.clear();
  stack.emplace_back(root, parentActive);
  while (!stack.empty()) {
    auto [go, parentOn] = stack.back();
    stack.pop_back();
    const bool now = parentOn && go->activeSelf_;
    // An unchanged flag means nothing below changes either, so the branch is skipped. Hiding A
    // whose child B has activeSelf_ false changes A, then stops at B, which was hidden already.
    if (now == go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = now;
    s.activated.push_back(go);
    const auto& kids = go->transform()->children();
    // Pushed in reverse, so that the stack hands the children back in sibling order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back((*it)->gameObject(), now);
  }
  const std::size_t last = s.activated.size();
  // Template trees get their flags but run no hooks.
  for (std::size_t k = first; k < last && root->scene_ != kTemplateScene; ++k) {
    GameObject* go = s.activated[k];
    const bool now = go->activeInHierarchy_;
    // Components added by a hook are woken by OnComponentAdded and must not be handled twice, so
    // the count is fixed here. The second test covers a list that became shorter.
    const std::size_t n = go->components_.size();
    for (std::size_t i = 0; i < n && i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (now) {
        // In a batch, first-time waking waits for EndBatch; components that woke earlier get their
        // hooks right away.
        if (s.batchDepth > 0 && !c->awoken_) {
          s.wakeQueue.emplace_back(c);
          continue;
        }
        if (!c->awoken_) {
          Wake(c);
        } else if (c->enabled_) {
          c->OnEnable();
          if (!c->started_) s.startQueue.emplace_back(c);
        }
      } else {
        StopRoutines(c);  // a hidden object's routines end, as game engines do
        if (c->awoken_ && c->enabled_) c->OnDisable();
      }
    }
  }
  // Nested calls have already removed their own tails, so this leaves the list as it was on entry.
  s.activated.resize(first);
}

// Called by Transform::SetParent once the links are complete. The scene is settled before
// Activate, whose hooks may read it; an object that becomes a root keeps its scene.
void World::OnParentChanged(Transform* t) {
  GameObject* go = t->gameObject();
  if (!go) return;
  Transform* p = t->parent();
  if (p && p->gameObject()->scene_ != go->scene_) {
    if ((p->gameObject()->scene_ == kTemplateScene) != (go->scene_ == kTemplateScene))
      Log::Error("an object moved between a template and a scene: " + go->name() + " (copy it with Instantiate)");
    SetTreeScene(go, p->gameObject()->scene_);
  }
  Activate(go, !p || p->gameObject()->activeInHierarchy_);
}

void World::SetTreeScene(GameObject* root, int scene) {
  if (root->scene_ == kTemplateScene || scene == kTemplateScene) return;  // templates never move out
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* g : tree) g->scene_ = scene;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* t = object->transform();
  if (t->parent()) {
    Log::Warning("DontDestroyOnLoad works on root objects only: " + object->name());
    return;
  }
  SetTreeScene(object, kPersistentScene);
}

// Objects with another scene number, such as persistent ones, survive. Numbers are not reused:
// from the initial state, the first call destroys scene 1 and returns 2.
int World::ReplaceActiveScene() {
  State& s = S();
  // Roots are gathered first, because OnDestroy hooks may create objects and so move the list
  // during the walk.
  std::vector<GameObject*> roots;
  for (const auto& o : s.objects)
    if (o->scene_ == s.activeScene && !o->transform()->parent()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyTreeNow(r);
  Compact();
  s.activeScene = s.nextScene++;
  return s.activeScene;
}

// Copies a tree and records original and copy pairs in the map, so that Instantiate can redirect
// references inside the tree. Links are written directly instead of through SetParent, which would
// run Activate and its hooks on a half-built tree.
GameObject* World::CloneTree(const GameObject& original, int scene, CloneMap& map) {
  GameObject* copy = NewBareObject(original.name_, scene, original.components_.size());
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->SetTransform(std::unique_ptr<Transform>(static_cast<Transform*>(original.transform_->Clone().release())));
  map.Add(&original, copy);
  map.Add(original.transform_, copy->transform_);
  for (const auto& c : original.components_) {
    // The transform is also in the component list and has been copied above.
    if (c.get() == original.transform_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    map.Add(c.get(), cc.get());
    cc->Attach(copy);
    copy->components_.push_back(std::move(cc));
  }
  copy->transform_->children_.reserve(original.transform_->children().size());
  for (Transform* child : original.transform_->children()) {
    GameObject* cc = CloneTree(*child->gameObject(), scene, map);
    cc->transform_->parent_ = copy->transform_;
    copy->transform_->children_.push_back(cc->transform_);
  }
  return copy;
}

// With a parent, the parent's scene replaces the one passed in.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, int scene) {
  if (parent && parent->gameObject()) scene = parent->gameObject()->scene_;
  std::size_t objects = 0, components = 0;
  CountTree(original, objects, components);
  CloneMap map;
  // One entry for each object and component, the transform included: a root with 3 components and
  // a child with 2 need 2 + 5 = 7.
  map.Reserve(objects + components);
  // Holds back Awake until EndBatch, when references point at the copies and flags, parent and
  // stamps are set.
  BeginBatch();
  GameObject* copy = CloneTree(original, scene, map);
  std::vector<GameObject*> tree;
  tree.reserve(objects);
  CollectTree(copy, tree);
  // Needs the complete map: a component near the root may refer to one deep in the tree.
  for (GameObject* g : tree)
    for (const auto& c : g->components_) c->RemapReferences(map);
  // Flags are computed by Activate below; start from "inactive" so it sees a change.
  for (GameObject* g : tree) g->activeInHierarchy_ = false;
  copy->transform_->parent_ = nullptr;
  if (parent) {
    // false keeps the local pose, which now applies relative to the new parent.
    copy->transform_->SetParent(parent, false);  // Activate runs through OnParentChanged
  } else {
    Activate(copy, true);
  }
  // Copied transforms start with stamp 0; a fresh stamp on the root makes the whole copy read as
  // changed, since descendants take the maximum up the chain.
  copy->transform_->MarkDirty();
  EndBatch();
  return copy;
}

// Delays run on scaled time, so a time scale of 0 holds them; a negative delay counts as 0. At
// time 10, a request with delay 5 is due at 15, a repeat with delay 6 is ignored, and one with
// delay 2 is queued for 12.
void World::Destroy(Object* object, float delay) {
  if (!object) return;
  PendingDestroy p{nullptr, nullptr, Time::time() + std::max(0.0f, delay)};
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyed_) return;
    // Queued once: a sweep that asks again every frame (broken pieces, spent effects) must not grow
    // the queue. A later due changes nothing; an earlier one is queued and the later entry finds the
    // object gone.
    if (p.due >= go->destroyDue_) return;
    go->destroyDue_ = p.due;
    // An undelayed request marks the object as destroyed at once, though its hooks and removal
    // wait for FlushDestroyed.
    if (delay <= 0) go->destroyed_ = true;
    p.object = go;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Warning("a Transform cannot be destroyed; destroy its object instead");
      return;
    }
    p.component = c;
  }
  S().earliestDestroy = std::min(S().earliestDestroy, p.due);
  S().destroys.push_back(std::move(p));
}

// Hooks run for woken components only, OnDisable before OnDestroy. Routines and invokes are
// cancelled after the hooks, so those a hook has just started end too. The memory stays; the
// caller or Compact frees it.
void World::DestroyComponentNow(Component* c) {
  if (c->awoken_ && c->enabled_ && c->gameObject()->activeInHierarchy_) c->OnDisable();
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c);
  CancelInvokes(c, nullptr);
  c->destroyed_ = true;
}

// The pass lists hold plain pointers, so this must run after destroyed_ is set and before the
// components are freed.
void World::CompactPassLists() {
  for (auto& list : S().passLists) std::erase_if(list, [](const Component* c) { return c->destroyed_; });
}

void World::DestroyTreeNow(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  // CollectTree lists parents first, so the reverse order destroys children before their parents:
  // for A with child B and grandchild C the order is C, B, A.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    g->destroyed_ = true;
    for (const auto& c : g->components_) DestroyComponentNow(c.get());
  }
  // Only the root leaves its parent; links inside the tree stay until Compact.
  root->transform_->Detach();
  for (GameObject* g : tree) {
    g->scene_ = 0;                // in no scene any more
    g->markedForRemoval_ = true;  // freed by Compact
  }
  S().needsCompaction = true;
}

void World::Compact() {
  State& s = S();
  if (!s.needsCompaction) return;
  s.needsCompaction = false;
  CompactPassLists();  // before the components are freed
  // Children before parents so each Transform detaches from a live parent.
  std::vector<std::unique_ptr<GameObject>> doomed;
  // Moves a marked object out and returns true, so that erase_if removes the empty slot left
  // behind.
  const auto takeMarked = [&](std::unique_ptr<GameObject>& o) {
    if (!o->markedForRemoval_) return false;
    doomed.push_back(std::move(o));
    return true;
  };
  std::erase_if(s.objects, takeMarked);
  std::erase_if(s.templates, takeMarked);
  for (auto& o : doomed)
    for (Transform* c : o->transform_->children()) c->parent_ = nullptr;
  // With parent links and child lists both cut, no Transform destructor reaches a neighbour that
  // has already been freed, whatever order the objects go in.
  for (auto& o : doomed) o->transform_->children_.clear();
  doomed.clear();
}

void World::FlushDestroyed() {
  State& s = S();
  const double now = Time::time();
  // Most frames nothing is due: the queue of delayed destructions is not walked then.
  if (now < s.earliestDestroy) {
    Compact();
    return;
  }
  // Due entries move to a local list, because the hooks below may append to the queue.
  std::vector<PendingDestroy> due;
  std::size_t kept = 0;
  double earliest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < s.destroys.size(); ++i) {
    PendingDestroy& p = s.destroys[i];
    if (p.due <= now) {
      due.push_back(std::move(p));
      continue;
    }
    earliest = std::min(earliest, p.due);
    // Entries that stay slide forward in order. With dues 3, 9, 5 at time 5, the first and last
    // are taken, 9 moves to slot 0 and becomes the earliest.
    if (kept != i) s.destroys[kept] = std::move(p);
    ++kept;
  }
  s.destroys.erase(s.destroys.begin() + static_cast<std::ptrdiff_t>(kept), s.destroys.end());
  // Stored before the hooks run, so that a Destroy call from a hook can lower it again.
  s.earliestDestroy = earliest;
  // Destroys queued by OnDestroy hooks below wait for the next frame.
  for (auto& p : due) {
    if (GameObject* g = p.object.get()) {
      // The object may already have gone with an ancestor's tree earlier in this loop; it stays
      // allocated until Compact, so the mark can be read.
      if (!g->markedForRemoval_) DestroyTreeNow(g);
    } else if (Component* c = p.component.get()) {
      GameObject* owner = c->gameObject();
      DestroyComponentNow(c);
      // The component is freed on the next line, so its plain pointers must leave the pass lists
      // first.
      CompactPassLists();
      owner->TakeComponent(c).reset();
    }
  }
  Compact();
}

namespace {
// Walks the components of live objects without being disturbed by additions:
// objects and components added during the pass are not visited.
template <class F>
void ForEachRunnable(const F& f) {
  auto& objects = S().objects;
  const std::size_t n = objects.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* go = objects[i].get();
    if (!go->activeInHierarchy()) continue;
    const auto& comps = go->components();
    const std::size_t m = comps.size();
    for (std::size_t j = 0; j < m && j < comps.size(); ++j) {
      Component* c = comps[j].get();
      if (c->enabled() && World::IsStarted(c)) f(c);
      // The hook may have hidden the object; its remaining components are then skipped.
      if (!go->activeInHierarchy()) break;
    }
  }
}
}  // namespace

bool World::IsStarted(const Component* c) { return c->started_; }

bool World::SkipsPass(const Component* c, std::uint8_t pass) { return c->destroyed_ || (c->unusedPasses_ & pass) != 0; }

namespace {
// Runs one frame pass over its list. Components woken during the pass are
// appended and run from the next frame; a component whose class leaves the
// hook to the base is dropped from the list after the pass.
template <class F>
void RunPass(std::vector<Component*>& list, std::uint8_t pass, const F& f) {
  // Indexes and a fixed count are used because waking a component appends to this list and may
  // move its storage.
  const std::size_t n = list.size();
  bool unused = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (World::SkipsPass(c, pass)) {
      unused = true;
      continue;
    }
    // A disabled, hidden or not yet started component is passed over but stays listed, since it
    // may run in a later frame.
    if (c->enabled() && World::IsStarted(c) && c->gameObject()->activeInHierarchy()) f(c);
  }
  // Removal waits until the loop is over, so that no index shifts under it; the flag spares the
  // scan when there is nothing to drop.
  if (unused) std::erase_if(list, [pass](const Component* c) { return World::SkipsPass(c, pass); });
}
}  // namespace

void World::RunFixedUpdate() {
  RunPass(S().passLists[0], Component::kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
}

void World::RunStarts() {
  State& s = S();
  // Components queued by a Start hook lie beyond this count and wait for the next call.
  const std::size_t n = s.startQueue.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = s.startQueue[i].get();
    // An inactive component leaves the queue without starting; being enabled or shown again queues
    // it anew. Duplicates are caught by started_.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  s.startQueue.erase(s.startQueue.begin(), s.startQueue.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::RunUpdate() {
  RunPass(S().passLists[1], Component::kUpdatePass, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  RunPass(S().passLists[2], Component::kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
}

void World::ApplicationPause(bool paused) {
  ForEachRunnable([paused](Component* c) { c->OnApplicationPause(paused); });
}

// Runs the routine at once up to its first suspension. Returns 0 when there is no routine or the
// owner is inactive; a routine that finishes in this first step still returns its id.
RoutineId World::StartRoutine(Component* owner, Routine routine) {
  State& s = S();
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = s.nextRoutine++;
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("a routine cannot start on the inactive object " + owner->name());
    h.destroy();
    return 0;
  }
  s.routines.push_back({owner, owner, h, id});
  std::size_t index = s.routines.size() - 1;
  // Without this mark, a first step that hides or destroys its owner would have StopRoutines
  // destroy the frame it is executing in.
  s.routines[index].running = true;
  h.resume();
  // The vector may have grown during the first step: find the entry again.
  for (index = 0; index < s.routines.size() && s.routines[index].id != id; ++index) {
  }
  // The search succeeds because StopRoutines and RunRoutines do not erase running entries.
  RoutineEntry& e = s.routines[index];
  e.running = false;
  if (h.done() || e.stopped) {
    Routine::DestroyChain(h);
    s.routines.erase(s.routines.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return id;
}

// Only marks the entry, since a routine may be stopping itself; RunRoutines or StartRoutine frees
// the frame later.
void World::StopRoutine(RoutineId id) {
  for (auto& e : S().routines)
    if (e.id == id) e.stopped = true;
}

void World::StopRoutines(const Component* owner) {
  for (auto& e : S().routines)
    if (e.ownerKey == owner) e.stopped = true;
  // Frames of routines that are not running can go now, while their owner lives.
  auto& r = S().routines;
  for (auto it = r.begin(); it != r.end();) {
    if (it->stopped && !it->running) {
      Routine::DestroyChain(it->handle);
      it = r.erase(it);
    } else {
      ++it;
    }
  }
}

void World::RunRoutines() {
  State& s = S();
  // Fixed bound, so that routines which keep starting others cannot prolong the pass without end.
  const std::size_t n = s.routines.size();
  for (std::size_t i = 0; i < n && i < s.routines.size(); ++i) {
    RoutineEntry& e = s.routines[i];
    if (e.stopped || !e.owner) continue;
    // Id and handle are copied because Step may grow the list and leave the reference dangling.
    const RoutineId id = e.id;
    const Routine::Handle h = e.handle;
    e.running = true;
    const bool ended = Routine::Step(h);
    // Step may have added or removed entries: find ours again.
    std::size_t j = 0;
    while (j < s.routines.size() && s.routines[j].id != id) ++j;
    if (j == s.routines.size()) continue;
    s.routines[j].running = false;
    if (ended) s.routines[j].stopped = true;
    // Entries erased before ours have moved it down. If the routine at 4 stopped two earlier ones,
    // it is now at 2 and the loop goes on at 3; staying at 4 would skip two routines.
    if (j < i) i = j;
  }
  // Frees routines that ended, were stopped or lost their owner, but not one that is still inside
  // a step.
  std::erase_if(s.routines, [](RoutineEntry& e) {
    if (e.running) return false;
    if (!e.stopped && e.owner) return false;
    Routine::DestroyChain(e.handle);
    return true;
  });
}

void World::AddInvoke(Component* owner, std::string operation, double due) {
  S().invokes.push_back({owner, owner, std::move(operation), due});
}

// A null operation cancels everything the owner has queued. Entries are marked and not erased,
// because RunInvokes may be holding indexes into the list.
void World::CancelInvokes(const Component* owner, const std::string* operation) {
  for (auto& e : S().invokes)
    if (e.ownerKey == owner && (!operation || e.operation == *operation)) e.done = true;
}

bool World::HasInvoke(const Component* owner, const std::string& operation) {
  for (const auto& e : S().invokes)
    if (!e.done && e.ownerKey == owner && e.operation == operation && e.owner) return true;
  return false;
}

void World::RunInvokes() {
  State& s = S();
  const double now = Time::time();
  // Calls added during the pass go to the end of the list, so these indexes stay valid and the new
  // calls wait for the next pass.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < s.invokes.size(); ++i)
    if (!s.invokes[i].done && s.invokes[i].due <= now) due.push_back(i);
  // Earliest due first, and equal times in the order they were added: dues 2, 1.5, 2 at time 2 run
  // as indexes 1, 0, 2.
  std::stable_sort(due.begin(), due.end(),
                   [&](std::size_t a, std::size_t b) { return s.invokes[a].due < s.invokes[b].due; });
  for (std::size_t i : due) {
    InvokeEntry& e = s.invokes[i];
    if (e.done) continue;  // cancelled by an earlier call of this pass
    // Marked before the call, so the operation can queue itself again as a new entry and HasInvoke
    // does not count the one now running.
    e.done = true;
    // Owner and name are copied, since the call may add an invoke and move the entry.
    Ref<Component> owner = e.owner;
    const std::string op = e.operation;
    if (Component* c = owner.get()) c->CallOperation(op);
  }
  std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.done || !e.owner; });
}

void World::Reset() {
  State& s = S();
  // Coroutine frames go first, while the components they may refer to still exist.
  for (auto& e : s.routines) Routine::DestroyChain(e.handle);
  s.routines.clear();
  s.invokes.clear();
  s.destroys.clear();
  s.earliestDestroy = std::numeric_limits<double>::infinity();
  s.startQueue.clear();
  s.wakeQueue.clear();
  std::vector<GameObject*> roots;
  for (const auto& o : s.objects)
    if (!o->transform()->parent()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyTreeNow(r);
  // Templates are freed without OnDestroy hooks.
  for (const auto& o : s.templates) o->markedForRemoval_ = true;
  s.needsCompaction = true;
  Compact();
  // The built templates are gone; Resources must build them again, not hand out freed objects.
  Resources::ClearBuiltTemplates();
  s.batchDepth = 0;
  // Takes a new scene number instead of returning to 1, so numbers kept from before the reset do
  // not match the new scene.
  s.activeScene = s.nextScene++;
}

// The copy goes into the active scene unless a parent is given, whose scene then applies.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate of a missing object");
    return nullptr;
  }
  return World::Instantiate(*original, parent, World::activeScene());
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  GameObject* copy = Instantiate(original, parent);
  if (copy) {
    // Unless an outer batch is open, the copy has already woken here, so its Awake and OnEnable
    // see the original's local pose and not this one.
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
  }
  return copy;
}

void Destroy(Object* object, float delay) { World::Destroy(object, delay); }
void DontDestroyOnLoad(GameObject* object) { World::DontDestroyOnLoad(object); }
