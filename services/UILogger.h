#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// An on-screen log panel: the last 11 lines given to it, shown in the label
// of its child "text".
class UILogger : public ComponentOf<UILogger> {
 public:
  std::deque<std::string> _textList;
  Ref<Text> _text;

  static constexpr std::size_t kMaxLines = 11;
  // Name of the child whose label shows the lines.
  static constexpr const char* kLabelChild = "text";

  void Awake() override;
  void DeclareReferences(References& refs) override;

  // Adds a line (the oldest goes beyond 11) and shows the lines.
  void appendText(std::string_view text);
  // Replaces every line by this one and shows it.
  void setText(std::string_view text);
  // Shows the lines, each followed by a line feed, when the label is shown and there is a line.
  void print();
};
