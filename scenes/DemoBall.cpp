#include "scenes/DemoBall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

void DemoBall::Start() { start_ = transform()->position(); }

void DemoBall::FixedUpdate() {
  if (transform()->position().y >= respawnBelowY) return;
  // Placing the transform moves the body; the old fall speed must not carry over.
  transform()->SetPosition(start_);
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(glm::vec3(0));
}

void DemoBall::OnCollisionEnter(const Collision&) {
  if (auto* fx = GetComponent<ParticleSystem>()) fx->Emit(14);
}
