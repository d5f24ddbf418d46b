#pragma once
#include <filesystem>
#include <string>
#include <string_view>

class SettingsStore;

// The game's settings: int, float and text values by key, each write
// committed at once (and safe from a power cut after Checkpoint). Until
// something is opened, the first use opens settings.db in
// Resources::persistentDataPath().
class PlayerPrefs final {
 public:
  // The stored integer, or defaultValue when absent or of another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  // The stored float, or defaultValue when absent or of another type.
  static float GetFloat(std::string_view key, float defaultValue = 0);
  // The stored text, or defaultValue when absent or of another type.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Stores an integer and commits it.
  static void SetInt(std::string_view key, int value);
  // Stores a float and commits it.
  static void SetFloat(std::string_view key, float value);
  // Stores a text and commits it.
  static void SetString(std::string_view key, std::string_view value);
  // True when the key holds a value.
  static bool HasKey(std::string_view key);
  // Nothing left to do: every write is already committed. The game calls it after important writes.
  static void Save();
  // Folds the committed writes into the file itself, so that a power cut cannot roll them back (see
  // SettingsStore::Checkpoint); the game calls it at each level's end and when it pauses. Opens nothing.
  static void Checkpoint();

  // Engine: opens (or creates) the settings file; true when writes reach it.
  static bool Open(const std::filesystem::path& path);
  // Engine: an empty store in memory (tests).
  static void OpenInMemory();
  // Engine: closes the store; the next use opens the default file again.
  static void Close();
  // Engine: the store behind these calls, opened on first use.
  static SettingsStore& store();
};
