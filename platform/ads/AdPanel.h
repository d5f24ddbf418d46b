#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Text;

// The full-screen ad of a simulated network: its picture, a countdown and,
// once the countdown has run out, a close button. It sits on its own canvas
// above every screen and takes every press while it shows, as an ad that
// has the screen does. Its network moves it on (Tick) and hears the close.
class AdPanel : public ComponentOf<AdPanel> {
 public:
  // Sorting order of its canvas: above every screen and the toast.
  static constexpr int kSortingOrder = 2000;

  // A hidden panel named name, kept across scene loads; onClose runs when the close button is pressed.
  static AdPanel* Create(const std::string& name, std::function<void()> onClose);

  // Shows an ad titled title whose countdown lasts seconds; the picture follows seed.
  void Open(const std::string& title, float seconds, unsigned seed);
  // Takes the panel off the screen.
  void Close();
  // Runs the countdown on by seconds; true on the call that ends it.
  bool Tick(float seconds);
  // True while on screen.
  bool showing() const;
  // True once the countdown has run out (the close button shows).
  bool finished() const { return left_ <= 0; }
  // The close button (shown once the countdown has run out).
  Button* closeButton() const { return close_.get(); }
  // The countdown label.
  Text* countdown() const { return countdown_.get(); }

  void DeclareReferences(References& refs) override;

 private:
  void ShowLeft();

  Ref<Image> picture_;
  Ref<Text> title_, countdown_;
  Ref<Button> close_;
  float left_ = 0;
  int shownSeconds_ = -1;
};
