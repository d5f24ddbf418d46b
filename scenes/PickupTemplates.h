#pragma once
#include <memory>

#include "platform/render/Mesh.h"

class GameObject;

// The three pickup templates the level scatters over its layers: "Boost"
// (a flame-tipped arrow pointing down, tag "Boost"), "Flash" (a lightning
// bolt, tag "Flash") and "Pumpin" (a small pumpkin, tag "pumpin"). Each is a
// root carrying the tag with two children: "Model", which spins, and
// "Trigger", whose box trigger (same tag) is what the ball touches;
// collecting hides the trigger's parent, the whole pickup.
class PickupTemplates final {
 public:
  // Edge length of the trigger box: generous, so a ball brushing the model collects it.
  static constexpr float kTriggerSize = 2.2f;
  // The models are built about a unit tall and shown at this size, a little larger than the ball.
  static constexpr float kModelScale = 1.6f;

  // Registers "Boost", "Flash" and "Pumpin".
  static void Register();

  static std::shared_ptr<Mesh> BoostMesh();
  static std::shared_ptr<Mesh> FlashMesh();
  static std::shared_ptr<Mesh> PumpinMesh();
};
