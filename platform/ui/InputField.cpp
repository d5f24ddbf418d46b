/*
 * Edits one line of UTF-8 text from SDL events and shows it through a label, a placeholder and a
 * caret. While enabled, a field listens to SDL events and stands in a list shared by the fields,
 * which decides who receives a dropped file. Typing, pasting, deleting and dropping go through
 * SetText, which applies the limit, refreshes the visuals and then notifies. Focus gates the
 * keyboard events, and ending it by Return, deselection or disabling runs onEndEdit once.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Holds handles rather than plain pointers, so an entry whose field is gone reads as null and is
// skipped or erased.
std::vector<Ref<InputField>>& Fields() {
  static std::vector<Ref<InputField>> list;
  return list;
}
unsigned long g_enableCounter = 0;

// Bytes of the first n characters of UTF-8 text.
std::size_t PrefixBytes(const std::string& s, int n) {
  // Bytes of the form 10xxxxxx continue a character. For a two-byte é followed by a, n = 1 returns
  // 2. The result never exceeds the size of the text.
  std::size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
  }
  return i;
}
}  // namespace

// Focus, listener id and enable order are left at their defaults. With a copied id, disabling the
// copy would remove the listener of the original.
InputField::InputField(const InputField& other)
    : ComponentOf<InputField, Selectable>(other),
      text_(other.text_),
      limit_(other.limit_),
      acceptDrop_(other.acceptDrop_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      caret_(other.caret_),
      onValueChanged_(other.onValueChanged_),
      onEndEdit_(other.onEndEdit_) {}

void InputField::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs.Field("textComponent", textComponent_, References::kRequired);
  refs.Field("placeholder", placeholder_, References::kOptional);
  refs.Field("caret", caret_, References::kOptional);
  onValueChanged_.DeclareReferences(refs, "onValueChanged");
  onEndEdit_.DeclareReferences(refs, "onEndEdit");
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  enableOrder_ = ++g_enableCounter;
  // Erasing itself before adding keeps one entry per field, and dead handles go at the same time.
  std::erase_if(Fields(), [this](const Ref<InputField>& f) { return !f || f.get() == this; });
  Fields().emplace_back(this);
  // The listener may outlive this field by a frame; it holds a handle, not the field.
  Ref<InputField> self(this);
  listener_ = Input::AddEventListener([self](const SDL_Event& e) {
    if (InputField* f = self.get()) f->HandleEvent(e);
  });
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling a focused field still turns SDL text input off and reports the text through
  // onEndEdit.
  if (focused_) DeactivateInputField();
  Input::RemoveEventListener(listener_);
  listener_ = 0;
  std::erase_if(Fields(), [this](const Ref<InputField>& f) { return !f || f.get() == this; });
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  Refresh();
}

void InputField::SetTextWithoutNotify(std::string t) {
  // Cuts between characters, so a multi-byte character is never split.
  if (limit_ > 0) t.resize(PrefixBytes(t, limit_));
  text_ = std::move(t);
  Refresh();
}

void InputField::SetText(std::string t) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(t));
  // Compared after the cut: with limit 3, typing d after abc leaves abc and runs no listener.
  if (text_ != before) onValueChanged_.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that deactivates the field again returns at
  // the check above.
  focused_ = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  Refresh();
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

bool InputField::IsDropTarget() const {
  const InputField* best = nullptr;
  for (const auto& r : Fields()) {
    const InputField* f = r.get();
    if (!f || !f->acceptDrop_ || !f->IsInteractable()) continue;
    // An eligible focused field wins at once, whatever the enable order; otherwise the highest
    // order wins. Every field hears the drop event, and this choice lets one of them take it.
    if (f->focused_) return f == this;
    if (!best || f->enableOrder_ > best->enableOrder_) best = f;
  }
  return best == this;
}

void InputField::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_DROPFILE:
      if (e.drop.file && IsDropTarget()) SetText(e.drop.file);
      break;
    case SDL_TEXTINPUT:
      if (focused_) SetText(text_ + e.text.text);
      break;
    case SDL_KEYDOWN:
      if (!focused_) break;
      if (e.key.keysym.sym == SDLK_BACKSPACE && !text_.empty()) {
        // Steps back to the first byte of the last character: a followed by a two-byte é has 3
        // bytes, cut goes from 2 to 1 and a remains.
        std::size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xc0) == 0x80) --cut;
        SetText(text_.substr(0, cut));
      } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        DeactivateInputField();
      } else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
        if (char* clip = SDL_GetClipboardText()) {
          std::string line(clip);
          // SDL hands over ownership of the clipboard string, so it is freed once copied into
          // line.
          SDL_free(clip);
          // One line: a pasted line break ends the text there.
          line = line.substr(0, line.find_first_of("\r\n"));
          SetText(text_ + line);
        }
      }
      break;
    default:
      break;
  }
}

void InputField::Refresh() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  // Hidden as soon as the field has focus, even before anything is typed.
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::LateUpdate() {
  Image* caret = caret_.get();
  if (!caret) return;
  // Blinks twice a second on real time, so it blinks while the game is paused.
  const bool on = focused_ && std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5;
  caret->SetEnabled(on);
  Text* t = textComponent_.get();
  if (!on || !t) return;
  const glm::vec2 end = t->EndOfTextLocal();
  // Goes through world space, so the caret need not share the label's parent.
  const glm::vec3 world = t->transform()->TransformPoint(glm::vec3(end.x + 2, end.y + t->fontSize() * 0.35f, 0));
  caret->transform()->SetPosition(world);
}
