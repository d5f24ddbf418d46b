#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// Key-value settings kept in one SQLite file (WAL, synchronous=NORMAL, table
// prefs(key, type, value)). Every write is committed before it returns, so a
// killed process loses nothing it wrote; a power cut can roll back what was
// committed since the last Checkpoint. Reads come from an in-memory copy
// kept in step with the file. A write that fails (a full disk) is held back
// and written again with the next write that gets through, or at the close.
// A corrupt file is moved aside and the store starts fresh; an unusable
// folder leaves the store working in memory only.
class SettingsStore final {
 public:
  // Closed until Open or OpenInMemory.
  SettingsStore() = default;
  // Not copyable: it owns the database connection.
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  // Closes as Close does.
  ~SettingsStore();

  // Opens or creates the file at path (":memory:" opens in memory); true when writes reach the file.
  bool Open(const std::filesystem::path& path);
  // Opens an empty store that lives only as long as it stays open (tests).
  void OpenInMemory();
  // Writes the values still held back, closes the file (the last connection folds the WAL back into it)
  // and forgets every value; values that still cannot be written are logged as lost.
  void Close();
  // True between Open / OpenInMemory and Close.
  bool isOpen() const { return db_ != nullptr; }
  // True when writes reach a file (false in memory and after a fallback to memory).
  bool persistent() const { return persistent_; }
  // The file of the last Open (empty in memory).
  const std::filesystem::path& path() const { return path_; }
  // Number of keys held.
  std::size_t size() const { return values_.size(); }

  // The stored integer, or defaultValue when absent or of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // The stored float, or defaultValue when absent or of another type.
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  // The stored text, or defaultValue when absent or of another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;

  // Stores an integer (replacing a value of any type) and commits it.
  void SetInt(std::string_view key, int value);
  // Stores a float and commits it; NaN is refused (logged) and the old value kept.
  void SetFloat(std::string_view key, float value);
  // Stores a text and commits it.
  void SetString(std::string_view key, std::string_view value);

  // Copies what the write-ahead log holds into the file itself (a passive checkpoint, synced): a power cut can
  // roll back only what was written after it. True when the whole log is in the file (always in memory).
  bool Checkpoint();

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  enum class OpenResult { Ok, Corrupt, Unusable };

  OpenResult OpenFile(const std::filesystem::path& path, std::string& reason);
  OpenResult CheckSchema(std::string& reason, bool& hasTable);
  OpenResult LoadRows(std::string& reason);
  bool OpenDatabase(const char* name);
  int PrepareWrites();
  bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo);
  void CloseDatabase();
  void FallBackToMemory(const std::string& why);
  const Value* Find(std::string_view key, std::size_t typeIndex, const char* reader) const;
  void Write(std::string_view key, Value value);
  bool Upsert(const std::string& key, const Value& v);
  void SaveHeldBack(bool wasFailing);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool persistent_ = false;
  std::filesystem::path path_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  // Keys whose value in values_ has not reached the file; not empty means a spell of failures.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
  bool checkpointFailing_ = false;
};
