#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Index of a type name is the index of that alternative in SettingsStore::Value.
constexpr std::array<const char*, 3> kTypeNames = {"int", "float", "string"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Text(sqlite3_stmt* st, int column) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Runs one statement and collects column 0 of every row; the SQLite result code.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (rows) rows->push_back(Text(st, 0));
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SameText(std::string a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string ColumnKind(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "no value";
  }
}
}  // namespace

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const fs::path& path) {
  if (path == ":memory:") {
    OpenInMemory();
    return false;
  }
  Close();
  path_ = path;
  std::string reason;
  OpenResult result = OpenFile(path, reason);
  if (result == OpenResult::Corrupt) {
    CloseDatabase();
    values_.clear();
    fs::path movedTo;
    if (!MoveAside(path, movedTo)) {
      FallBackToMemory("settings store: " + path.string() + " " + reason +
                       " and cannot be moved aside; settings are kept in memory only and lost at exit");
      return false;
    }
    Log::Error("settings store: " + path.string() + " " + reason + "; moved it aside as " +
               movedTo.filename().string() + " and starting with fresh settings");
    result = OpenFile(path, reason);
  }
  if (result != OpenResult::Ok) {
    FallBackToMemory("settings store: cannot use " + path.string() + " (" + reason +
                     "); settings are kept in memory only and lost at exit");
    return false;
  }
  persistent_ = true;
  return true;
}

void SettingsStore::OpenInMemory() {
  Close();
  FallBackToMemory("");
}

void SettingsStore::Close() {
  if (!unsaved_.empty() && upsert_) SaveHeldBack(true);
  if (!unsaved_.empty()) {
    std::string keys;
    for (const std::string& key : unsaved_) keys += (keys.empty() ? "'" : ", '") + key + "'";
    const std::size_t n = unsaved_.size();
    Log::Error("settings store: " + std::to_string(n) + (n == 1 ? " value" : " values") + " could not be saved and " +
               (n == 1 ? "is" : "are") + " lost: " + keys);
    unsaved_.clear();
  }
  CloseDatabase();
  values_.clear();
  path_.clear();
  persistent_ = false;
  checkpointFailing_ = false;
}

bool SettingsStore::OpenDatabase(const char* name) {
  const int rc = sqlite3_open_v2(name, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (db_) sqlite3_extended_result_codes(db_, 1);
  return rc == SQLITE_OK;
}

void SettingsStore::CloseDatabase() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

// Values already loaded stay readable; writes only reach memory from here on.
void SettingsStore::FallBackToMemory(const std::string& why) {
  if (!why.empty()) Log::Error(why);
  CloseDatabase();
  persistent_ = false;
  if (OpenDatabase(":memory:") && Query(db_, kCreateTable) == SQLITE_OK && PrepareWrites() == SQLITE_OK) return;
  Log::Error("settings store: cannot create an in-memory database; values are kept in the map only");
  CloseDatabase();
}

// The table keeps its CHECK for anyone who edits it with the sqlite3 shell,
// but this connection skips it: its IN list builds a temporary index (and an
// 87 KB page cache) on every write, four times the cost of the rest of the
// commit, and every type this class writes comes from kTypeNames.
int SettingsStore::PrepareWrites() {
  const int rc = Query(db_, "PRAGMA ignore_check_constraints=ON");
  return rc != SQLITE_OK ? rc : sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
}

SettingsStore::OpenResult SettingsStore::OpenFile(const fs::path& path, std::string& reason) {
  auto fail = [&](int rc, const std::string& what) {
    reason = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
  };
  if (!OpenDatabase(path.c_str())) return fail(SQLITE_CANTOPEN, "cannot open it");
  sqlite3_busy_timeout(db_, 2000);
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  // Checks come before anything that writes: a damaged or foreign file is moved aside byte for byte.
  // The first read of the file happens here, so a file that is not a database fails now.
  std::vector<std::string> rows;
  int rc = Query(db_, "PRAGMA quick_check", &rows);
  if (rc != SQLITE_OK) return fail(rc, "is not a readable database");
  if (rows.empty() || rows[0] != "ok") {
    reason = "fails its integrity check (" + (rows.empty() ? std::string("no answer") : rows[0]) + ")";
    return OpenResult::Corrupt;
  }
  bool hasTable = false;
  if (OpenResult r = CheckSchema(reason, hasTable); r != OpenResult::Ok) return r;
  if (!readOnly) {
    rows.clear();
    rc = Query(db_, "PRAGMA journal_mode=WAL", &rows);
    if (rc != SQLITE_OK) return fail(rc, "cannot switch to WAL mode");
    if (rows.empty() || rows[0] != "wal")
      Log::Warning("settings store: " + path.string() + " could not switch to WAL mode");
    rc = Query(db_, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return fail(rc, "cannot set its sync mode");
    if (!hasTable && (rc = Query(db_, kCreateTable)) != SQLITE_OK) return fail(rc, "cannot create the prefs table");
  }
  if (OpenResult r = LoadRows(reason); r != OpenResult::Ok) return r;
  if (readOnly) {
    reason = "the file is read-only";
    return OpenResult::Unusable;
  }
  rc = PrepareWrites();
  if (rc != SQLITE_OK) return fail(rc, "cannot prepare writes");
  return OpenResult::Ok;
}

// A file that is a sound database but not ours (other tables, or a prefs
// table of another shape) counts as damaged: writing into it would fail on
// every call, and the player's real settings cannot be in it.
SettingsStore::OpenResult SettingsStore::CheckSchema(std::string& reason, bool& hasTable) {
  std::vector<std::string> tables;
  const int rc =
      Query(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", &tables);
  if (rc != SQLITE_OK) {
    reason = std::string("cannot read its schema: ") + sqlite3_errmsg(db_);
    return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
  }
  hasTable = false;
  for (const auto& t : tables) hasTable = hasTable || t == "prefs";
  if (!hasTable) {
    if (tables.empty()) return OpenResult::Ok;
    reason = "has the wrong schema (no prefs table)";
    return OpenResult::Corrupt;
  }
  struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool key;
  };
  constexpr std::array<Column, 3> expected = {
      {{"key", "TEXT", false, true}, {"type", "TEXT", true, false}, {"value", "", true, false}}};
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &st, nullptr);
  std::size_t n = 0;
  bool matches = st != nullptr;
  while (matches && sqlite3_step(st) == SQLITE_ROW) {
    matches = n < expected.size() && Text(st, 1) == expected[n].name && SameText(Text(st, 2), expected[n].type) &&
              (sqlite3_column_int(st, 3) != 0) == expected[n].notNull &&
              (sqlite3_column_int(st, 5) != 0) == expected[n].key;
    ++n;
  }
  sqlite3_finalize(st);
  if (!matches || n != expected.size()) {
    reason = "has the wrong schema (the prefs table has other columns)";
    return OpenResult::Corrupt;
  }
  return OpenResult::Ok;
}

// A row whose value does not fit its type (edited by hand, say) is skipped
// with a warning and left in the file: reads give the default, the next write
// of that key replaces it.
SettingsStore::OpenResult SettingsStore::LoadRows(std::string& reason) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        Log::Warning("settings store: ignoring a stored value whose key is not a text");
        continue;
      }
      std::string key = Text(st, 0);
      const std::string type = Text(st, 1);
      const int kind = sqlite3_column_type(st, 2);
      const sqlite3_int64 i = sqlite3_column_int64(st, 2);
      if (type == "int" && kind == SQLITE_INTEGER && i >= std::numeric_limits<int>::min() &&
          i <= std::numeric_limits<int>::max())
        values_.insert_or_assign(std::move(key), Value(std::in_place_index<0>, static_cast<int>(i)));
      else if (type == "float" && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER))
        values_.insert_or_assign(std::move(key),
                                 Value(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(st, 2))));
      else if (type == "string" && kind == SQLITE_TEXT)
        values_.insert_or_assign(std::move(key), Value(std::in_place_index<2>, Text(st, 2)));
      else
        Log::Warning("settings store: ignoring the stored value of '" + key + "': type '" + type + "' holding " +
                     ColumnKind(kind));
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    reason = std::string("cannot read its values: ") + sqlite3_errmsg(db_);
    return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

// The WAL and rollback journal belong to the damaged file: left beside a
// fresh one, SQLite could replay their pages into it.
bool SettingsStore::MoveAside(const fs::path& path, fs::path& movedTo) {
  const std::string base = path.string() + ".corrupt-" + Clock::Now().Format("yyyyMMdd-HHmmss");
  movedTo = base;
  std::error_code ec;
  for (int n = 1; fs::exists(movedTo, ec); ++n) movedTo = base + "-" + std::to_string(n);
  fs::rename(path, movedTo, ec);
  if (ec) return false;
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path side = path.string() + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, movedTo.string() + suffix, ec);
    if (ec && !fs::remove(side, ec)) return false;
  }
  fs::remove(path.string() + "-shm", ec);
  return true;
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key, std::size_t typeIndex, const char* reader) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (it->second.index() != typeIndex) {
    Log::WarningOnce("prefs-type:" + std::string(key) + ":" + reader,
                     std::string("settings store: ") + reader + " of '" + std::string(key) + "', which holds " +
                         kTypeNames[it->second.index()] + "; returning the default");
    return nullptr;
  }
  return &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key, 0, "GetInt");
  return v ? std::get<0>(*v) : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key, 1, "GetFloat");
  return v ? std::get<1>(*v) : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key, 2, "GetString");
  return v ? std::get<2>(*v) : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, Value(std::in_place_index<0>, value)); }

// SQLite stores a NaN as NULL, which the table refuses: the file and the
// memory copy would disagree, so NaN never gets in.
void SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Warning("settings store: refusing to store NaN under '" + std::string(key) + "'; the old value is kept");
    return;
  }
  Write(key, Value(std::in_place_index<1>, value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Write(key, Value(std::in_place_index<2>, std::string(value)));
}

void SettingsStore::Write(std::string_view key, Value value) {
  auto it = values_.find(key);
  // The file already holds it: a commit would change nothing but cost a disk write (the game
  // stores many values each frame or each level that are usually what they were).
  if (it != values_.end() && it->second == value && unsaved_.find(it->first) == unsaved_.end()) return;
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  if (!upsert_) return;
  const bool wasFailing = !unsaved_.empty();
  const std::string& storedKey = it->first;
  if (!Upsert(storedKey, it->second)) {
    const std::string why = sqlite3_errmsg(db_);
    unsaved_.insert(storedKey);
    // One line per spell: a full disk would otherwise log every write.
    if (!wasFailing)
      Log::Error("settings store: could not save '" + storedKey + "' (" + why +
                 "); it is kept in memory and saved again with the next write that gets through");
    return;
  }
  if (auto held = unsaved_.find(storedKey); held != unsaved_.end()) unsaved_.erase(held);
  SaveHeldBack(wasFailing);
}

// Passive, not full: this connection is the game's only writer (the data
// folder is locked to one game), so a passive checkpoint already copies every
// frame and returns at once. A full one would wait, up to the busy timeout on
// the main thread, for a reader such as an open sqlite3 shell; the passive one
// leaves the frames that reader still needs for the next checkpoint. With
// synchronous=NORMAL SQLite syncs the log before copying and the file after.
bool SettingsStore::Checkpoint() {
  if (!persistent_ || !db_) return true;
  if (!unsaved_.empty()) SaveHeldBack(true);
  int logFrames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  if (rc != SQLITE_OK) {
    // Once per spell, as for writes: level ends and pauses on a full disk would repeat it.
    if (!checkpointFailing_)
      Log::Warning(std::string("settings store: could not checkpoint ") + path_.string() + " (" + sqlite3_errmsg(db_) +
                   "); a power cut could roll back the progress since the last one");
    checkpointFailing_ = true;
    return false;
  }
  checkpointFailing_ = false;
  return copied == logFrames;
}

bool SettingsStore::Upsert(const std::string& key, const Value& v) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, kTypeNames[v.index()], -1, SQLITE_STATIC);
  if (v.index() == 0)
    sqlite3_bind_int(upsert_, 3, std::get<0>(v));
  else if (v.index() == 1)
    sqlite3_bind_double(upsert_, 3, std::get<1>(v));
  else
    sqlite3_bind_text(upsert_, 3, std::get<2>(v).data(), static_cast<int>(std::get<2>(v).size()), SQLITE_STATIC);
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  return rc == SQLITE_DONE;
}

// The spell ends when every held-back value is in the file, not at the first
// write that succeeds: rewriting a value the file already holds succeeds even
// on a full disk (SQLite has no page to write), which would end and restart
// the spell, and its log line, every few writes.
void SettingsStore::SaveHeldBack(bool wasFailing) {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    const auto value = values_.find(*it);
    if (value != values_.end() && !Upsert(value->first, value->second)) return;
    it = unsaved_.erase(it);
  }
  if (wasFailing) Log::Info("settings store: saving works again; the values held back are in the file");
}
