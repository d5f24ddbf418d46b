#pragma once
#include <string>

// Anything that can show a block of text. The on-screen log mirrors its lines
// into the first component of the "LogUI" object that implements this, so a
// label widget only has to derive from it to become the log panel.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void SetText(const std::string& text) = 0;
};
