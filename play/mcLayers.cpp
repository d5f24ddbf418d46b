/*
 * Breaks the tower's layers as the ball goes through them and scores each break. LayerPass handles
 * a plain drop and ForceDestroy a smash; both start destroyLayerCoroutine on the layer at
 * currentPlayformId and then move that index on, never past the last entry. The routine takes the
 * pieces off the layer, lets them fly for a second, then hides them and clears the shared effect
 * containers. scoreInRow carries the combo between calls and sets both the points added and the
 * pitch of the pass sound.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "play/NewAddCoreText.h"
#include "play/mc.h"
#include "play/mcInternal.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"
#include "ui/UI.h"

using namespace mcInternal;

namespace {
// Pieces with these tags are collected when a smash breaks their layer: destroyLayerCoroutine
// feeds their child triggers to OnTriggerEnter and then hides them.
bool IsCollectedBySmash(const GameObject& piece) {
  const std::string& t = piece.tag();
  return t == "coin" || t == "crown" || t == "diamond" || t == "boost" || t == "flash";
}

// Exempt from the repaint with mcMat in ForceDestroy.
bool KeepsItsMaterial(const GameObject& piece) {
  const std::string& t = piece.tag();
  return t == "Boost" || t == "Flash" || t == "pumpin";
}
}  // namespace

// Each L1() of combo adds 0.2 to the normal pitch of 1: with L1() at 4, a scoreInRow of 12 plays
// at 1.6.
void mc::SetPassPitch() const {
  if (AudioSource* s = pass.get()) s->SetPitch(static_cast<float>(scoreInRow) * 0.2f / static_cast<float>(L1()) + 1);
}

// The burst is parented to wEffS, so the sweep at the end of a layer break removes it. Without
// that container it has no parent and the sweep does not reach it.
void mc::SpawnPickupBurst(const glm::vec3& position, bool play) {
  GameObject* tpl = psPickup.get();
  if (!tpl) return;
  GameObject* burst = Instantiate(tpl, position, Euler(-90, 0, 0), wEffS ? wEffS->transform() : nullptr);
  burst->SetActive(true);
  if (play)
    if (ParticleSystem* p = burst->GetComponent<ParticleSystem>()) p->Play();
}

void mc::LayerPass() {
  Base* base = Base::Instance();
  const int n = static_cast<int>(base->platforms.size());
  GameObject* layer = Layer(currentPlayformId);
  const int l1 = L1();
  // Decided before the break routine starts: its set-up moves the layer's pieces out at once.
  GameObject* landed = currentPlatform.get();
  // currentPlatform is a piece, not a layer, so its parent is what gets compared.
  const bool landedOnLayer = landed && layer && landed->transform()->parent() == layer->transform();

  SetPassPitch();
  PlaySound(pass);
  StartCoroutine(destroyLayerCoroutine(layer, false));
  if (UI* ui = UI::Instance()) ui->Play();
  Show(bestUI, false);
  if (GameObject* at = landedOnLayer ? landed : layer) SpawnPickupBurst(at->transform()->position(), false);
  // With 10 platforms, a pass at index 9 gives 10, which is logged and put back to 9.
  if (++currentPlayformId >= n) {
    Debug::Log(std::string("mcLayers.cpp:") + std::to_string(__LINE__) +
               ": the layer index reached the end of the tower");
    currentPlayformId = n - 1;
  }
  // A drop through the layer the ball last landed on scores one unit; a drop in a row scores the combo, which grows.
  if (landedOnLayer) scoreInRow = l1;
  // With L1() at 4, leaving the layer landed on scores 4, the next layer in the same fall 4 again,
  // and the one after it 8, because the combo grows only after it has been added.
  score = Saturating::Add(score, scoreInRow);
  if (NewAddCoreText* t = m_newAddCoreText.get()) t->AddText(scoreInRow);
  if (!landedOnLayer) scoreInRow = Saturating::Add(scoreInRow, l1);
  diaoluoCount += 1;
  // A death animation is not cut short, and a dash already playing is not started over.
  if (Animator* a = CurrentAnimator()) {
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName("die") && !info.IsName("dash") && a->HasState("dash")) a->Play("dash");
  }
  // Forgets the landing: until currentPlatform is set again, further passes continue the combo.
  currentPlatform = nullptr;
}

// Scores the combo as it stands, neither resetting nor growing it. isBounce chooses between
// sending the ball up again and letting it fall on with the pass sound.
void mc::ForceDestroy(GameObject*, bool isBounce) {
  if (!HasTower()) return;
  Base* base = Base::Instance();
  const int n = static_cast<int>(base->platforms.size());
  GameObject* layer = Layer(currentPlayformId);

  if (ParticleSystem* p = extraSplash.get()) p->Play();
  score = Saturating::Add(score, scoreInRow);
  if (NewAddCoreText* t = m_newAddCoreText.get()) t->AddText(scoreInRow);
  if (layer) SpawnPickupBurst(layer->transform()->position(), true);
  // The repaint must come before the routine starts, whose set-up moves the children to wPlatforms
  // and would leave this loop nothing to walk.
  if (layer && Base::gametype != 2) {
    Theme* theme = ChangeThemes::m_chooseTheme();
    if (!(theme && theme->m_Panzi)) {
      for (Transform* child : layer->transform()->children()) {
        if (KeepsItsMaterial(*child->gameObject())) continue;
        if (auto* r = child->gameObject()->GetComponent<MeshRenderer>()) r->SetSharedMaterial(mcMat);
      }
    }
  }
  StartCoroutine(destroyLayerCoroutine(layer, true));
  if (isBounce) {
    PlaySound(splash);
    setUpvelocity = true;
  } else {
    SetPassPitch();
    PlaySound(pass);
  }
  currentPlayformId = std::min(currentPlayformId + 1, n - 1);
}

// Breaks the current layer without scoring it or moving the index.
void mc::destroyCurrent() {
  if (HasTower()) StartCoroutine(destroyLayerCoroutine(Layer(currentPlayformId), false));
}

// Runs up to its first wait inside StartCoroutine. A null layer or one tagged "Finish" is left
// alone, so callers may pass on whatever Layer() returned. force also collects the pickups.
Routine mc::destroyLayerCoroutine(Ref<GameObject> layerRef, bool force) {
  GameObject* layer = layerRef.get();
  if (!layer || layer->CompareTag("Finish")) co_return;
  if (Base::gametype == 2) addDepth();
  float time = 0;
  float speed = 0;
  if (auto* a = layer->GetComponent<Animator>()) a->SetEnabled(false);

  // The children are copied out first because SetParent below changes the very list being walked.
  std::vector<Ref<GameObject>> objectList;
  for (Transform* child : layer->transform()->children()) objectList.push_back(child->gameObject());
  for (const auto& piece : objectList)
    if (auto* collider = piece->GetComponent<MeshCollider>()) collider->SetEnabled(false);
  if (GameObject* box = wPlatforms.get()) {
    for (const auto& piece : objectList) piece->transform()->SetParent(box->transform(), true);
  } else {
    Debug::LogWarning("mc: no wPlatforms container; broken pieces stay on their layer");
  }
  const float mc_x_position = transform()->position().x;

  if (force) {
    for (const auto& entry : objectList) {
      GameObject* g = entry.get();
      // A piece already hidden is skipped, so it is not collected a second time.
      if (!g || !IsCollectedBySmash(*g) || !g->activeSelf()) continue;
      // Gathered before any is handled, and held as Refs, since OnTriggerEnter may change or
      // destroy the children.
      std::vector<Ref<BoxCollider>> triggers;
      for (Transform* child : g->transform()->children())
        if (auto* box = child->gameObject()->GetComponent<BoxCollider>()) triggers.emplace_back(box);
      for (const auto& trigger : triggers)
        if (BoxCollider* box = trigger.get()) OnTriggerEnter(*box);
      g->SetActive(false);
    }
  }

  // Looked up once per break, not per frame: a piece's mesh does not change while it flies.
  struct Flying {
    Ref<GameObject> piece;
    // In the mesh's own space; the flight loop turns it into a world position to tell which side
    // of the ball the piece is on.
    glm::vec3 centre;
  };
  // Pieces without a mesh do not fly, but they stay in objectList and are hidden with the rest.
  std::vector<Flying> flying;
  flying.reserve(objectList.size());
  for (const auto& entry : objectList) {
    const MeshFilter* filter = entry ? entry->GetComponent<MeshFilter>() : nullptr;
    if (filter && filter->sharedMesh()) flying.push_back({entry, filter->sharedMesh()->bounds().center});
  }
  while (time < 1.0f) {
    const float dt = Time::deltaTime();
    time += dt;
    // Speed builds up frame by frame: with gravity at -9.81 and dt 0.02, the first frame gives
    // -0.196 and a fall of about 0.004.
    speed += dt * Physics::gravity().y;
    const glm::quat turnLeft = Euler(dt * 45, 90.0f * dt, dt * 20);
    const glm::quat turnRight = Euler(dt * 45, -90.0f * dt, dt * 20);
    // The pieces share their container: its matrices are worked out once a frame, not once a piece.
    const Transform* parentSeen = nullptr;
    // Tells "no parent looked up yet" from a parent that is null, which parentSeen alone cannot.
    bool parentKnown = false;
    glm::mat4 toParent(1);
    glm::quat parentRotation(1, 0, 0, 0);
    for (const Flying& f : flying) {
      GameObject* g = f.piece.get();
      if (!g) continue;
      Transform* t = g->transform();
      const Transform* parent = t->parent();
      if (!parentKnown || parent != parentSeen) {
        parentSeen = parent;
        parentKnown = true;
        toParent = parent ? glm::inverse(parent->localToWorldMatrix()) : glm::mat4(1);
        parentRotation = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
      }
      const glm::mat4& world = t->localToWorldMatrix();
      const glm::vec3 forward =
          (parent ? parentRotation * t->localRotation() : t->localRotation()) * glm::vec3(0, 0, 1);
      // The centre and position are copied out before the piece is moved, because world is a
      // reference to the transform's matrix.
      const glm::vec3 c = glm::vec3(world * glm::vec4(f.centre, 1));
      const glm::vec3 p = glm::vec3(world[3]);
      const glm::vec3 to{p.x + forward.x * dt * 100, p.y + speed * dt, p.z + forward.z * dt * 100};
      // The target is in world space, so it goes through the inverse parent matrix first.
      t->SetLocalPosition(parent ? glm::vec3(toParent * glm::vec4(to, 1)) : to);
      t->SetLocalRotation(t->localRotation() * (c.x < mc_x_position ? turnLeft : turnRight));
    }
    co_await NextFrame{};
  }

  for (const auto& entry : objectList) Show(entry, false);
  // Sweeps everything present now, also pieces and effects of other breaks still running.
  for (const Ref<GameObject>* box : {&wPlatforms, &wEffM, &wEffS}) {
    GameObject* g = box->get();
    if (!g) continue;
    for (Transform* child : g->transform()->children()) Destroy(child->gameObject(), 2);
  }
  Show(layerRef, false);
}

// The depth is raised before checkSkin, which compares it with the table's "dig" values. A skin
// unlocked here is marked as owned without being offered.
void mc::addDepth() {
  Base::currentDepth = Saturating::Add(Base::currentDepth, 1);
  PlayerPrefs::SetInt(PrefKeys::currentDepth, Base::currentDepth);
  checkSkin();
}
