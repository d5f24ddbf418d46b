#include "services/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"

namespace {
// Simple (one-to-one) upper case of the letters the nine languages use.
char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // à..þ, not ÷
  if (c == 0xFF) return 0x178;                     // ÿ → Ÿ
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return U'I';             // dotless ı
    if (c == 0x17F) return U'S';             // long ſ
    if (c == 0x138 || c == 0x149) return c;  // ĸ and ŉ have no single upper case
    // Pairs start on even code points except in 0139..0148 and 0179..017E.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool lower = oddPairs ? (c % 2 == 0) : (c % 2 == 1);
    return lower ? c - 1 : c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
    return c % 2 == 1 ? c - 1 : c;
  if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 0 ? c - 1 : c;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string LocalizedText::ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // Only one- and two-byte sequences hold letters that change; anything
    // else (CJK, emoji, a broken byte) is copied as it is.
    if (b0 < 0x80) {
      out += char(UpperOf(b0));
      ++i;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && i + 1 < text.size() &&
               (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      const char32_t c = (char32_t(b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      AppendUtf8(out, UpperOf(c));
      i += 2;
    } else {
      out += text[i];
      ++i;
    }
  }
  return out;
}

LocalizedText::LocalizedText() { RegisterOperation("UpdateText", &LocalizedText::UpdateText); }

void LocalizedText::OnEnable() { UpdateText(); }

void LocalizedText::UpdateText() {
  Text* label = GetComponent<Text>();
  if (!label) {
    Debug::LogWarning("LocalizedText on '" + name() + "' has no label to fill");
    return;
  }
  auto* manager = LanguageLocalizationManager::GetInstance();
  std::string text = manager ? manager->GetString(textID) : LanguageLocalizationManager::kNotFound;
  if (randomColor) label->SetColor(Color(colorRange.Evaluate(Random::Range(0.0f, 1.0f))));
  if (!XXX.empty()) LanguageLocalizationManager::ReplaceAll(text, "XXX", XXX);
  if (capitalized) text = ToUpper(text);
  label->SetText(std::move(text));
}
