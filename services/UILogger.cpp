/*
 * Keeps a short queue of lines and rewrites the whole label from it after each change. Awake must
 * have found the label first; until then lines are only stored.
 */
#include "services/UILogger.h"

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

void UILogger::DeclareReferences(References& refs) {
  refs.Field("_text", _text, References::kOptional);
  refs.Child("_text", gameObject(), kLabelChild);
}

void UILogger::Awake() {
  Transform* child = transform()->Find(kLabelChild);
  _text = child ? child->gameObject()->GetComponent<Text>() : nullptr;
  if (Text* t = _text.get()) t->SetText("");
}

void UILogger::appendText(std::string_view text) {
  // Making room before adding holds the limit: the twelfth line pushes out the first.
  if (_textList.size() >= kMaxLines) _textList.pop_front();
  _textList.emplace_back(text);
  print();
}

void UILogger::setText(std::string_view text) {
  _textList.clear();
  _textList.emplace_back(text);
  print();
}

void UILogger::print() {
  Text* t = _text.get();
  // Lines given while the label is hidden stay queued and appear at the next print.
  if (!t || !t->isActiveAndEnabled() || _textList.empty()) return;
  std::string all;
  for (const std::string& line : _textList) {
    all += line;
    all += '\n';
  }
  t->SetText(std::move(all));
}
