#include "tower/M_Plane.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace {
constexpr float kDistinct = 1e-10f;

bool Differs(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  return d.x >= kDistinct || d.y >= kDistinct || d.z >= kDistinct;
}
}  // namespace

ContactInfo M_Plane::getContactInfo(const glm::vec3& A, const glm::vec3& B, const glm::vec3& C) const {
  const glm::quat inv = glm::inverse(rotation);
  const glm::vec3 a = inv * A, b = inv * B, c = inv * C;
  ContactInfo info;
  glm::vec3 p1, p2, p3;
  float k1, k2, k3;
  // An edge through a vertex that sits on the plane crosses it at the same
  // point as its neighbour; the later of the two is not a second crossing.
  if (Line(a, b).getColide(Y, p1, k1)) info.Add(Line(A, B), rotation * p1, k1);
  if (Line(c, a).getColide(Y, p2, k2) && Differs(p2, p1)) info.Add(Line(C, A), rotation * p2, k2);
  if (Line(b, c).getColide(Y, p3, k3) && Differs(p3, p1) && Differs(p3, p2)) info.Add(Line(B, C), rotation * p3, k3);
  return info;
}

void M_Plane::draw() const {
  GameObject* plane = GameObject::Find("Plane");
  if (!plane) return;
  plane->transform()->SetPosition(rotation * glm::vec3(0, Y, 0));
  plane->transform()->SetRotation(rotation);
}
