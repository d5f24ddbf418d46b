/*
 * Derives the hop from the clock alone, so no error builds up between frames, and takes a change
 * in the whole number of bounces as a landing, which spawns the next burst.
 */
#include "scenes/SkinGalleryShow.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// Bursts have lived their life well before this.
constexpr float kBurstLife = 3;
}  // namespace

void SkinGalleryShow::Update() {
  GameObject* m = model.get();
  if (!m) return;
  const float t = static_cast<float>(Time::time()) / kPeriod + phase;
  const float f = t - std::floor(t);
  // 4f(1 - f) is 0 at both ends of a bounce and 1 at f = 0.5, so height is the peak.
  m->transform()->SetLocalPosition({0, height * 4 * f * (1 - f), 0});
  const int landing = static_cast<int>(std::floor(t));
  if (landing == landings_) return;
  const bool first = landings_ < 0;
  landings_ = landing;
  // The first frame only records the count, so no burst plays before a hop has ended.
  if (first || bursts.empty()) return;
  if (GameObject* tpl = bursts[static_cast<std::size_t>(landing) % bursts.size()].get()) {
    GameObject* burst = Instantiate(tpl, transform()->position(), glm::quat(1, 0, 0, 0), transform());
    burst->SetActive(true);
    Destroy(burst, kBurstLife);
  }
  if (auto* a = m->GetComponentInChildren<Animator>()) a->Play("stand", -1, 0);
}

void SkinGalleryShow::DeclareReferences(References& refs) {
  refs.Field("model", model, References::kRequired);
  refs.Field("bursts", bursts, References::kOptional);
}
