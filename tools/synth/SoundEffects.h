#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/synth/Sound.h"

// The game's sound effects, each mastered: no offset, soft edges, peak at −1 dBFS.
class SoundEffects {
 public:
  // Every effect with its file name (without extension).
  static std::vector<std::pair<std::string, Sound>> All(int rate);

  // Passing a layer: a short upward pluck; the game raises its pitch per combo.
  static Sound Pass(int rate);
  // Landing: a soft, wet thud.
  static Sound Splash(int rate);
  // Hitting a hazard: a crunchy downward slide.
  static Sound Death(int rate);
  // A coin: two bright notes, the second ringing.
  static Sound Coin(int rate);
  // A diamond: a glassy arpeggio with a shimmer.
  static Sound Diamond(int rate);
  // A crown: a swelling brass chord over a timpani.
  static Sound Crown(int rate);
  // Winning: a short brass fanfare ending on a held chord.
  static Sound Win(int rate);
  // A layer breaking: a thump with debris; variant 1 or 2.
  static Sound Break(int rate, int variant);
  // A button: a soft tick.
  static Sound Click(int rate);

 private:
  static Sound Master(Sound sound);
  static Sound Brass(int rate, double midi, double length, double detuneCents);
};
