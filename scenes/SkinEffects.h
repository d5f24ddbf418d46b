#pragma once
#include <array>
#include <string>

class GameObject;
struct SkinPalette;

// The nine effects of a skin as object templates named "Skin<id><field>"
// ("Skin3_littlePot" …), in the slot order of the ball's effect list, all
// soft particle effects tinted with the skin's colours: small and large
// landing bursts, a small trail and a fire trail, the splash stain, a dust
// puff, the revive shield, the finish confetti and the break shards. Bursts
// play once when copied; trails and the shield loop while shown.
class SkinEffects final {
 public:
  static constexpr int kSlots = 9;
  // The field names of ActiveSkinEffect, by slot.
  static constexpr std::array<const char*, kSlots> kFields{"_littlePot",    "_largePot",     "_littleChongCi",
                                                           "_bigChongCi",   "_GloalColor",   "_EndEffect",
                                                           "_ReviveEffect", "_FinishEffect", "_BoomEffect"};

  // "Skin" + id + the slot's field name; empty for a slot outside 0 … 8.
  static std::string TemplateName(int skin, int slot);
  // True for the slots that ride on the ball and are switched on and off in place.
  static bool OnBall(int slot);
  // Registers the nine templates of a skin (again after a reset is fine).
  static void Register(int skin, const SkinPalette& palette);
};
