#pragma once
#include <string>
#include <vector>

class GameObject;

// The tower's object templates: the layer templates of the six difficulty
// tiers ("begin_0" … "hell_5"), the first platform, the finish platform and
// the three pickups. Every layer is a ring of kSlots sector pieces around the
// column, each piece turned so its forward axis points outward through the
// middle of its arc; the ball bounces at kBallPathRadius from the axis.
class TowerContent final {
 public:
  static constexpr int kSlots = 12;
  static constexpr float kSlotDegrees = 360.0f / kSlots;
  // The column the rings are threaded on.
  static constexpr float kColumnRadius = 2.5f;
  static constexpr float kInnerRadius = kColumnRadius + 0.1f;
  static constexpr float kOuterRadius = 10.5f;
  // Where the ball bounces and the pickups sit.
  static constexpr float kBallPathRadius = 8;
  static constexpr float kPieceHeight = 1.0f;
  // Hazards stand this much proud of the ring, top and bottom, so they read in silhouette.
  static constexpr float kHazardRise = 0.1f;
  // Angle left open between neighbouring pieces, so the ring reads as pieces.
  static constexpr float kSeamDegrees = 0.6f;

  static constexpr int kTiers = 6;
  static constexpr const char* kFirstPlatform = "FirstPlatform";
  static constexpr const char* kFinish = "Finish";
  static constexpr const char* kBoost = "Boost";
  static constexpr const char* kFlash = "Flash";
  static constexpr const char* kPumpin = "Pumpin";

  // Registers every template named above. Once, at start-up: registering again drops the built templates,
  // so their next load builds every layer anew.
  static void Register();
  // "begin", "easy", "mid", "hard", "harder", "hell" for tiers 1 to 6; empty outside.
  static std::string TierName(int tier);
  // Template names of a tier (1 to 6), in index order; empty outside 1 to 6.
  static const std::vector<std::string>& TierTemplates(int tier);
  // The tier's templates loaded (built on first use), for the tower's lists.
  static std::vector<GameObject*> LoadTier(int tier);
};
