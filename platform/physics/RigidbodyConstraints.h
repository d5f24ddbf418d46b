#pragma once

// Axes a Rigidbody may not move along or turn about (bit flags, combinable with |).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// Union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

// True when every flag of part is set in set.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints part) {
  return (static_cast<int>(set) & static_cast<int>(part)) == static_cast<int>(part);
}
