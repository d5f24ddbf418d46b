#pragma once
#include <array>
#include <string>
#include <vector>

class GameObject;
class Transform;
class mc;

// The seven characters of the character store, templates "Character0" …
// "Character6": penguin, chick (the free character), bunny, frog, cat, robot
// and alien. Each is a small figure about 1 tall standing with its feet on its
// origin and facing -z; everything it shows hangs under its child "Body",
// which its Animator poses: "stand" (the landing bob, also the rest pose),
// "dash" (stretched and swaying, looping while the ball falls) and "die"
// (knocked over). Copies share their meshes and materials.
class CharacterModels final {
 public:
  static constexpr int kCharacters = 7;
  static constexpr std::array<const char*, 3> kStates{"stand", "dash", "die"};
  // Where a character sits on the ball, in the ball's own units (its collider has radius 0.5),
  // and its size there.
  static constexpr float kSeatHeight = 0.44f;
  static constexpr float kSeatScale = 0.8f;

  // "Character" + number.
  static std::string TemplateName(int character);
  // Registers the seven templates (safe to call more than once).
  static void Register();
  // A copy of every character under parent, in character order, each shown.
  static std::vector<GameObject*> Build(Transform* parent);
  // Seats the seven on top of the ball, where they ride with it: their
  // Animators become the ball controller's, one per character. Returns them
  // in character order, for the game manager to show the selected one.
  static std::vector<GameObject*> Ride(mc& ball);
};
