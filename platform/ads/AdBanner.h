#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// The banner of a simulated network: a strip as wide as the screen at its
// foot, on its own canvas above the menus, kept across scene loads.
class AdBanner : public ComponentOf<AdBanner> {
 public:
  // Height of the strip at the 720×1280 reference size.
  static constexpr float kHeight = 100;
  // Sorting order of its canvas: above the menus, under a full-screen ad.
  static constexpr int kSortingOrder = 1500;

  // A hidden banner named name that advertises title.
  static AdBanner* Create(const std::string& name, const std::string& title);
  // Puts the strip on screen or takes it off.
  void SetVisible(bool visible);
  // True while on screen.
  bool visible() const;

  void DeclareReferences(References& refs) override;

 private:
  Ref<Text> title_;
};
