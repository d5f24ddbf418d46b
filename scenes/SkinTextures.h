#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Color.h"

class Texture2D;

// Pictures for the skin models, painted per texel from the direction out of
// the ball's centre (the mapping of SkinMeshes::Sphere), and the particle
// sprites of their effects.
class SkinTextures final {
 public:
  // Colour of the ball's surface in a unit direction.
  using Paint = std::function<Color(const glm::vec3& direction)>;

  // A width × height picture of a ball painted by the function.
  static std::shared_ptr<Texture2D> Ball(int width, int height, const Paint& paint);
  // The beach ball: six coloured and white gores with white caps.
  static std::shared_ptr<Texture2D> Striped();
  // Chrome: a sky above a bright horizon and a dark ground, as a ball in the open reflects them.
  static std::shared_ptr<Texture2D> Chrome();
  // A round face with big eyes, blush and a smile on the body colour.
  static std::shared_ptr<Texture2D> Face(const Color& body);
  // A glass marble's twisted core.
  static std::shared_ptr<Texture2D> MarbleCore();
  // Banded gas planet.
  static std::shared_ptr<Texture2D> Planet();
  // Glowing lava with dark crust.
  static std::shared_ptr<Texture2D> Lava();
  // A night-purple face with red eyes, a widow's peak and fangs.
  static std::shared_ptr<Texture2D> Vampire();
  // The drill bit: a polished steel cap over a bit whose thread ridges are hazard orange.
  static std::shared_ptr<Texture2D> Drill();
  // Dark basalt with glowing cracks that are see-through (alpha 0), a shell over a molten core.
  static std::shared_ptr<Texture2D> MagmaShell();
  // A bear cub's face: fur, a muzzle with a dark nose and a smile, bead eyes.
  static std::shared_ptr<Texture2D> Bear(const Color& fur, const Color& muzzle);
  // A happy face on the puffy star (SkinMeshes::StarRadius), brighter in its middle.
  static std::shared_ptr<Texture2D> StarFace(const Color& body);
  // Polished gold: a warm sky over a bright horizon and dark earth.
  static std::shared_ptr<Texture2D> Gold();
  // A spiral galaxy turned towards the viewer in a starry night.
  static std::shared_ptr<Texture2D> Galaxy();
  // Mottled jade with dark veins and pale clouds.
  static std::shared_ptr<Texture2D> Jade();
  // Feather scales from crimson down to flame orange, a golden breast and fierce eyes.
  static std::shared_ptr<Texture2D> Phoenix();
  // A deep-sea fish: blue-black with rows of glowing dots, glowing eyes and a grin of needle teeth.
  static std::shared_ptr<Texture2D> Abyss();
  // A swirling rainbow sheen.
  static std::shared_ptr<Texture2D> Rainbow();
  // A hard-edged white square: confetti.
  static std::shared_ptr<Texture2D> Confetti();
  // A white sliver with a bright edge: shards.
  static std::shared_ptr<Texture2D> Shard();

  // Where the face looks: forward (towards the game camera, -z) and a little up.
  static glm::vec3 FaceForward();
  // Smooth value noise in 0..1 over 3D space.
  static float Noise(const glm::vec3& p);
};
