#pragma once
#include <string>
#include <string_view>

#include "core/BaseLoader.h"

// Bytes to text: UTF-16 after a 0xFE 0xFF mark, UTF-8 otherwise.
class TextLoader : public BaseLoader {
 public:
  TextLoader() : BaseLoader(std::string()) {}

  // Text of the last successful load.
  const std::string& data() const { return _data; }

 protected:
  bool loadData(std::string_view bytes) override;
  // The decoding alone, for subclasses that parse after it; false (logged) on bad bytes.
  bool decode(std::string_view bytes);

 private:
  std::string _data;
};
