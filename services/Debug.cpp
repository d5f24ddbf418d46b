#include "services/Debug.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

std::deque<std::string>& Debug::_logList() {
  static std::deque<std::string> lines;
  return lines;
}

void Debug::Log(std::string_view text) {
  ::Log::Info(text);
  LogOutput(text);
}

// Warnings and errors stay out of the engine log (its readers expect only the
// game's plain trace there), but bad input must not go unseen in a headless
// run, so they are echoed to standard error like the engine's own warnings.
void Debug::LogWarning(std::string_view text) {
  std::string line = "[Warning] ";
  line.append(text);
  std::fprintf(stderr, "%s\n", line.c_str());
  LogOutput(line);
}

void Debug::LogError(std::string_view text) {
  std::string line = "[Error] ";
  line.append(text);
  std::fprintf(stderr, "%s\n", line.c_str());
  LogOutput(line);
}

void Debug::LogOnce(std::string_view key, std::string_view text) {
  if (::Log::FirstTime(key)) Log(text);
}

void Debug::LogWarningOnce(std::string_view key, std::string_view text) {
  if (::Log::FirstTime(key)) LogWarning(text);
}

void Debug::LogErrorOnce(std::string_view key, std::string_view text) {
  if (::Log::FirstTime(key)) LogError(text);
}

std::string Debug::OnceKey(std::string_view key, std::uint64_t owner) {
  return std::string(key) + "#" + std::to_string(owner);
}

std::uint64_t Debug::NewOnceScope() {
  static std::uint64_t scopes = 0;
  return ++scopes;
}

void Debug::LogOutput(std::string_view text) {
  auto& lines = _logList();
  if (lines.size() >= kMaxLines) lines.pop_front();
  lines.emplace_back(text);
  ShowLogUI();
}

void Debug::ShowLogUI() {
  GameObject* panel = GameObject::Find(kLogLabel);
  if (!panel) return;
  Text* label = panel->GetComponent<Text>();
  if (!label) return;
  std::string all;
  for (const auto& l : _logList()) {
    all += l;
    all += '\n';
  }
  label->SetText(std::move(all));
}
