#pragma once
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Image;
class Text;

// The short notice a phone shows at the foot of the screen ("Link copied").
// There is one for the whole game: the first Show makes it on its own canvas
// above every screen, kept across scene loads, and every later Show reuses
// it, replacing what it said. It counts real seconds, so a paused game still
// sees it go, and it never takes a press.
class Toast : public ComponentOf<Toast> {
 public:
  // Seconds a notice stays before it fades.
  static constexpr float kSeconds = 2.5f;
  // Seconds of the fade at its end.
  static constexpr float kFadeSeconds = 0.3f;
  // Sorting order of its canvas: above every screen of the game.
  static constexpr int kSortingOrder = 1000;
  // Name of the toast's object.
  static constexpr const char* kObjectName = "Toast";

  // Shows text for seconds (real time) at the foot of the screen.
  static void Show(std::string_view text, float seconds = kSeconds);
  // The toast, when one has been made and still lives.
  static Toast* Current();
  // Whether a notice is on screen now.
  bool showing() const;
  // What it says (empty before the first notice).
  const std::string& text() const { return text_; }

  void Update() override;
  void DeclareReferences(References& refs) override;

 private:
  static Toast* Create();
  void Display(std::string_view text, float seconds);

  Ref<GameObject> pill_;
  Ref<Image> background_;
  Ref<Text> label_;
  std::string text_;
  float left_ = 0;
  static inline Ref<Toast> instance_;
};
