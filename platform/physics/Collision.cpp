/*
 * Reads everything from the other collider, falling back to null or one shared empty string when
 * it is null, so tag() can return a reference.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

const std::string& Collision::tag() const {
  static const std::string none;
  return collider ? collider->tag() : none;
}
