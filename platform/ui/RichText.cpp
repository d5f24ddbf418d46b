/*
 * Turns colour markup into runs of text that share a colour. Parse works in three passes: it cuts
 * the input into tokens with ReadTag, pairs closing tags with opening ones, then walks the tokens
 * with a stack of colours to build the runs. Tokens only view the caller's text, while runs own
 * copies, so the result can outlive the input. StripTags joins the runs from Parse, so both agree
 * on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace {
struct Token {
  enum Kind { Plain, Open, Close } kind = Plain;
  std::string_view raw;
  Color color{};
  bool matched = false;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A tag starting at text[i] == '<': its token and length, or length 0.
std::size_t ReadTag(std::string_view text, std::size_t i, Token& out) {
  // The next '>' may belong to a later tag: in "a < b <color=red>" the first '<' yields " b
  // <color=red", which is rejected, and Parse then tries the second '<'.
  const std::size_t end = text.find('>', i);
  if (end == std::string_view::npos) return 0;
  const std::string_view inner = text.substr(i + 1, end - i - 1);
  out.raw = text.substr(i, end - i + 1);
  if (EqualsNoCase(inner, "/color")) {
    out.kind = Token::Close;
    return out.raw.size();
  }
  constexpr std::string_view kOpen = "color=";
  if (inner.size() <= kOpen.size() || !EqualsNoCase(inner.substr(0, kOpen.size()), kOpen)) return 0;
  std::string_view value = inner.substr(kOpen.size());
  // The size check keeps a lone quote from counting as both ends, which would make size() - 2 wrap
  // around.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!RichText::ParseColor(value, out.color)) return 0;
  out.kind = Token::Open;
  return out.raw.size();
}
}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 255, so "#ff8000" gives 255, 128, 0, 255; the eight-digit form overwrites
    // it.
    std::array<int, 4> ch{0, 0, 0, 255};
    for (std::size_t k = 0; k < v.size() / 2; ++k) {
      const int hi = Hex(v[2 * k]), lo = Hex(v[2 * k + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[k] = hi * 16 + lo;
    }
    out = Colors::FromBytes(std::uint8_t(ch[0]), std::uint8_t(ch[1]), std::uint8_t(ch[2]), std::uint8_t(ch[3]));
    return true;
  }
  static const std::pair<std::string_view, Color> kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}};
  for (const auto& [name, color] : kNames)
    if (EqualsNoCase(v, name)) {
      out = color;
      return true;
    }
  return false;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t plainStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    Token t;
    const std::size_t len = ReadTag(text, i, t);
    if (!len) continue;
    if (i > plainStart) tokens.push_back({Token::Plain, text.substr(plainStart, i - plainStart)});
    tokens.push_back(t);
    // The loop's own ++i adds the last step: an 11-character tag at 0 leaves i at 10 and
    // plainStart at 11.
    i += len - 1;
    plainStart = i + 1;
  }
  if (plainStart < text.size()) tokens.push_back({Token::Plain, text.substr(plainStart)});

  // Pair tags first, so one left open shows as typed instead of colouring the rest.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Open) open.push_back(i);
    // A closing tag takes the innermost open one: in "<color=red>a<color=blue>b</color>" blue is
    // paired and the red tag stays as text.
    if (tokens[i].kind == Token::Close && !open.empty()) {
      tokens[open.back()].matched = tokens[i].matched = true;
      open.pop_back();
    }
  }

  std::vector<Run> runs;
  std::vector<Color> stack;
  auto append = [&](std::string_view s) {
    const bool colored = !stack.empty();
    const Color c = colored ? stack.back() : Colors::white;
    // Uncoloured runs differ from coloured ones even when the colour is white, because they take
    // the label's own colour.
    if (runs.empty() || runs.back().colored != colored || (colored && runs.back().color != c))
      runs.push_back({std::string(), colored, c});
    runs.back().text.append(s);
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Plain || !t.matched) {
      append(t.raw);
    } else if (t.kind == Token::Open) {
      stack.push_back(t.color);
    } else {
      // Matched pairs nest, so the partner's colour was pushed earlier and the stack cannot be
      // empty here.
      stack.pop_back();
    }
  }
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const Run& r : Parse(text)) out += r.text;
  return out;
}
