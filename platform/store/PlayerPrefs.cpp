/*
 * Static front to one process-wide SettingsStore. Reads, writes and HasKey go through store(),
 * which opens the default file if nothing is open, while Open, OpenInMemory, Close and Checkpoint
 * act on the instance directly. To use another file, call Open before the first read or write.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/core/Resources.h"
#include "platform/store/SettingsStore.h"

namespace {
SettingsStore& Instance() {
  // Built on the first call; its destructor closes the store at normal exit, which tries once more
  // to write values held back.
  static SettingsStore store;
  return store;
}
}  // namespace

SettingsStore& PlayerPrefs::store() {
  SettingsStore& s = Instance();
  // Checked on every call, so use after Close reopens the default file.
  if (!s.isOpen()) s.Open(Resources::persistentDataPath() / "settings.db");
  return s;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::Save() {}
void PlayerPrefs::Checkpoint() {
  // Uses Instance() because store() would open the default file merely to checkpoint it.
  if (Instance().isOpen()) Instance().Checkpoint();
}

bool PlayerPrefs::Open(const std::filesystem::path& path) { return Instance().Open(path); }
void PlayerPrefs::OpenInMemory() { Instance().OpenInMemory(); }
void PlayerPrefs::Close() { Instance().Close(); }
