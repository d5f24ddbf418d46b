/*
 * Keeps one static list of enabled lights in the order they were enabled. main() returns the front
 * one, so disabling it passes the role to the next.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace {
std::vector<Light*>& Registry() {
  static std::vector<Light*> all;
  return all;
}
}  // namespace

// Leaving the list here keeps main() from returning a destroyed light.
Light::~Light() { OnDisable(); }

void Light::OnEnable() {
  auto& all = Registry();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Light::OnDisable() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

glm::vec3 Light::direction() const { return glm::normalize(transform()->forward()); }

Light* Light::main() { return Registry().empty() ? nullptr : Registry().front(); }
