/*
 * Turns loaded bytes into text held as UTF-8. The first two bytes choose the path: a big-endian
 * mark sends the rest through the UTF-16 decoder, anything else is stored unchanged. Decoder
 * errors are exceptions inside this code, and decode turns them into a log line and false.
 */
#include "core/TextLoader.h"

#include <cstdint>
#include <stdexcept>

#include "platform/core/Log.h"

namespace {
// Writes one code point as one to four bytes, six bits in each continuation byte: 0xE9 becomes
// 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// 0xFE 0xFF is the big-endian byte-order mark, so the units that follow are read big-endian.
std::string DecodeUtf16BigEndian(std::string_view bytes) {
  if (bytes.size() % 2 != 0) throw std::runtime_error("UTF-16 text with an odd number of bytes");
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) {
    // The unsigned casts stop bytes of 0x80 and above from being sign-extended and spoiling the
    // combined unit.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                      static_cast<unsigned char>(bytes[i + 1]));
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= bytes.size()) throw std::runtime_error("UTF-16 text ends inside a surrogate pair");
      const std::uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) throw std::runtime_error("UTF-16 high surrogate without its low half");
      // Each half carries ten bits above the 0x10000 base: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      // Skips the low half, which the loop would otherwise reject as unpaired.
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      throw std::runtime_error("UTF-16 low surrogate without its high half");
    }
    AppendUtf8(out, u);
  }
  return out;
}
}  // namespace

bool TextLoader::decode(std::string_view bytes) {
  try {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
        static_cast<unsigned char>(bytes[1]) == 0xFF) {
      // The assignment happens only after decoding succeeds, so a failure keeps the text of the
      // previous load.
      _data = DecodeUtf16BigEndian(bytes.substr(2));
    } else {
      _data.assign(bytes);
    }
    return true;
  } catch (const std::exception& e) {
    Log::Error("[TextLoader] load data error : " + source() + ": " + e.what());
    return false;
  }
}

bool TextLoader::loadData(std::string_view bytes) { return decode(bytes); }
