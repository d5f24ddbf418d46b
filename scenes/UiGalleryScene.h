#pragma once

// The widget gallery ("ui-gallery"): every UI widget on one phone-sized
// canvas (icons, labels, buttons, a disabled button, fills, an input field,
// a scroll view with its bar) and a line of text in each of the nine
// languages of the game.
class UiGalleryScene final {
 public:
  // Builds the scene's objects (the scene manager's builder).
  static void Build();
  // Sample sentences, one per language, in the order English, German,
  // Italian, Spanish, Portuguese, Japanese, Chinese (simplified), French, Russian.
  static const char* const kSamples[9];
};
