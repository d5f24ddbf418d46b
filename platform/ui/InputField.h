#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Graphic;
class Image;
class Text;

// A one-line text entry. A click focuses it; typed text arrives through SDL
// text input, Backspace removes the last character, Return (or a click
// elsewhere) ends the edit. A file dropped on the window (SDL_DROPFILE) puts
// its path in the focused field, or else in the field enabled last that
// accepts drops, for the song import.
class InputField final : public ComponentOf<InputField, Selectable> {
 public:
  InputField() = default;
  InputField(const InputField& other);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void DeclareReferences(References& refs) override;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) and runs onValueChanged when it changed.
  void SetText(std::string t);
  // Replaces the text without running the listeners.
  void SetTextWithoutNotify(std::string t);
  // Most characters kept (0: no limit).
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
  // Whether a file dropped on the window may land here.
  bool acceptsFileDrop() const { return acceptDrop_; }
  void SetAcceptsFileDrop(bool on) { acceptDrop_ = on; }
  // The label showing the text.
  void SetTextComponent(Text* t);
  // Shown while the text is empty.
  void SetPlaceholder(Graphic* g) { placeholder_ = g; }
  // A thin image moved to the end of the text and blinking while focused.
  void SetCaret(Image* caret) { caret_ = caret; }

  bool isFocused() const { return focused_; }
  // Starts editing (SDL text input on while focused).
  void ActivateInputField();
  // Ends editing and runs onEndEdit.
  void DeactivateInputField();
  // Runs with the new text after every change.
  UiEvent<std::string>& onValueChanged() { return onValueChanged_; }
  // Runs with the text when editing ends.
  UiEvent<std::string>& onEndEdit() { return onEndEdit_; }

  void OnPointerClick(const PointerEventData&) override;
  void OnDeselect() override;

 private:
  void HandleEvent(const SDL_Event& e);
  void Refresh();
  bool IsDropTarget() const;

  std::string text_;
  int limit_ = 0;
  bool acceptDrop_ = true;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<Image> caret_;
  UiEvent<std::string> onValueChanged_, onEndEdit_;
  Input::ListenerId listener_ = 0;
  unsigned long enableOrder_ = 0;
};
