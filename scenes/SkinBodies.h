#pragma once

class Transform;
struct SkinPalette;

// The look of each skin model: the meshes, pictures and materials under its
// "Body" (the part its Animator squashes and stretches), and the bat form of
// skin 7. Each body fits a ball of radius 0.5 resting on its bottom point,
// faces -z, and is built once per template: copies share its meshes,
// pictures and materials.
class SkinBodies final {
 public:
  // Fills body with the look of skin id (0 … 19); another id gets skin 0's plain ball in the palette's colour.
  static void Build(int skin, Transform* body, const SkinPalette& palette);
  // Fills body with the bat form: a small round body with pointed ears and two wings "WingL", "WingR".
  static void Bat(Transform* body);
};
