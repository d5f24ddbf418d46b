#include "services/UILogger.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void UILogger::RemapReferences(const CloneMap& map) { map.Remap(_text); }

void UILogger::Awake() {
  Transform* child = transform()->Find("text");
  _text = child ? child->gameObject()->GetComponent<Text>() : nullptr;
  if (Text* t = _text.get()) t->SetText("");
}

void UILogger::appendText(std::string_view text) {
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
  if (!t || !t->isActiveAndEnabled() || _textList.empty()) return;
  std::string all;
  for (const std::string& line : _textList) {
    all += line;
    all += '\n';
  }
  t->SetText(std::move(all));
}
