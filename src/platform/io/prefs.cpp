#include "platform/io/prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace platform {

// ---------------------------------------------------------------- memory

std::optional<std::string> MemoryPrefsBackend::Load(std::map<std::string, PrefValue>& out) {
  out = saved_;
  return std::nullopt;
}

std::optional<std::string> MemoryPrefsBackend::Commit(const std::map<std::string, PrefValue>& changed,
                                                      const std::set<std::string>& deleted,
                                                      bool deleteAllFirst) {
  if (deleteAllFirst) saved_.clear();
  for (const auto& key : deleted) saved_.erase(key);
  for (const auto& [key, value] : changed) saved_[key] = value;
  return std::nullopt;
}

// ---------------------------------------------------------------- sqlite

namespace {

// Value kinds as stored in the "kind" column.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };

sqlite3* Db(void* db) { return static_cast<sqlite3*>(db); }

std::string Describe(const std::string& path, const std::string& reason) {
  return "preference store \"" + path + "\": " + reason;
}

// An existing store that is refused is left as it is; the README gives the same advice.
std::string Refused(const std::string& path, const std::string& reason) {
  return Describe(path, reason) + "; move the file away to start afresh";
}

// A damaged file is named so, whatever SQLite step found it.
std::string SqliteReason(sqlite3* db, const char* what) {
  if (!db) return std::string(what) + ": out of memory";
  const int code = sqlite3_errcode(db) & 0xff;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return std::string("the file is damaged (") + sqlite3_errmsg(db) + ")";
  return std::string(what) + ": " + sqlite3_errmsg(db);
}

// A failed write told apart by what the player can do about it. SQLite names
// a full disk itself; for a bare I/O error the folder is asked, since a file
// system remounted read-only (or out of quota) shows only there.
SaveProblem ProblemOf(sqlite3* db, const std::string& path) {
  const int code = sqlite3_errcode(db) & 0xff;
  const int err = sqlite3_system_errno(db);
  if (code == SQLITE_FULL || err == ENOSPC || err == EDQUOT) return SaveProblem::DiskFull;
  if (code == SQLITE_READONLY || code == SQLITE_PERM || err == EROFS || err == EACCES || err == EPERM)
    return SaveProblem::ReadOnly;
  if (code != SQLITE_IOERR && code != SQLITE_CANTOPEN) return SaveProblem::Other;
  const std::filesystem::path file(path);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  struct statvfs fs {};
  if (statvfs(folder.c_str(), &fs) == 0) {
    if (fs.f_flag & ST_RDONLY) return SaveProblem::ReadOnly;
    if (fs.f_bavail == 0) return SaveProblem::DiskFull;
  }
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    return SaveProblem::ReadOnly;
  return SaveProblem::Other;
}

// SQLite's integrity report on one line, without its "*** in database main ***" headings.
std::string OneLine(const std::string& report) {
  constexpr size_t kMaxLength = 200;
  std::string out;
  size_t start = 0;
  while (start <= report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.starts_with("***")) continue;
    out += (out.empty() ? "" : "; ") + line;
  }
  if (out.size() > kMaxLength) out = out.substr(0, kMaxLength) + "...";
  return out;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Runs a statement that yields one text value (pragmas).
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  Statement stmt(db, sql);
  if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
  return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

// Checks the bytes already on disk before SQLite touches the file, so a file
// that is not ours is reported without any chance of being rewritten. Only a
// file of size 0 is taken as an empty store (SQLite fills it); one that cannot
// be opened or read is an error.
std::optional<std::string> CheckExistingFile(const std::string& path, std::uintmax_t size) {
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  if (!file) return std::string("cannot open for reading and writing: ") + std::strerror(errno);
  char header[16] = {};
  size_t got = std::fread(header, 1, sizeof header, file);
  bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (size == 0 && got == 0 && !readError) return std::nullopt;
  if (readError || got == 0) return std::string("cannot read the file");
  if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
    return std::string("not an SQLite database");
  return std::nullopt;
}

// The journal files are made beside the store, so its folder must take new files.
std::optional<std::string> CheckFolderIsWritable(const std::filesystem::path& folder) {
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
  return "the folder \"" + folder.string() + "\" cannot be written (" + std::strerror(errno) + ")";
}

// Verifies an existing database, or creates the table in an empty one.
std::optional<std::string> PrepareSchema(sqlite3* db) {
  auto check = QueryText(db, "PRAGMA integrity_check");
  if (!check) return SqliteReason(db, "cannot read the database");
  if (*check != "ok") return "the file is damaged (" + OneLine(*check) + ")";

  Statement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
  if (!tables.ok()) return SqliteReason(db, "cannot read the schema");
  bool hasPrefs = false;
  int otherTables = 0;
  int rc;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
    if (name && std::strcmp(name, "prefs") == 0)
      hasPrefs = true;
    else
      ++otherTables;
  }
  if (rc != SQLITE_DONE) return SqliteReason(db, "cannot read the schema");

  if (!hasPrefs) {
    // Only a database with nothing in it is ours to set up.
    if (otherTables > 0) return std::string("wrong schema: no \"prefs\" table (another program's database?)");
    if (!Exec(db,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
              "PRAGMA user_version = 1;"
              "COMMIT;")) {
      std::string reason = SqliteReason(db, "cannot create the table");
      Exec(db, "ROLLBACK");
      return reason;
    }
    return std::nullopt;
  }

  Statement columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
  if (!columns.ok()) return SqliteReason(db, "cannot read the schema");
  std::string names;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
    names += names.empty() ? "" : ",";
    names += name ? name : "";
  }
  if (rc != SQLITE_DONE) return SqliteReason(db, "cannot read the schema");
  if (names != "key,kind,value") return "wrong schema: table \"prefs\" has columns (" + names + ")";
  return std::nullopt;
}

}  // namespace

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  error.clear();
  if (path.empty()) {
    error = Describe(path, "no file name given");
    return nullptr;
  }
  std::error_code ec;
  fs::path file(path);
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      error = Describe(path, "cannot create folder \"" + file.parent_path().string() + "\": " + ec.message());
      return nullptr;
    }
  }

  fs::file_status status = fs::status(file, ec);
  const bool exists = fs::exists(status);
  // Every refusal of a file that is there ends with the advice to move it away.
  auto refuse = [&](const std::string& reason) {
    error = exists ? Refused(path, reason) : Describe(path, reason);
    return nullptr;
  };
  if (ec && ec != std::errc::no_such_file_or_directory) return refuse("cannot be reached: " + ec.message());
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (auto reason = CheckFolderIsWritable(folder)) return refuse(*reason);
  if (exists) {
    if (!fs::is_regular_file(status)) return refuse("exists but is not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return refuse("cannot read the file size: " + ec.message());
    if (auto reason = CheckExistingFile(path, size)) return refuse(*reason);
  }

  // An existing file is opened without CREATE so it is never recreated behind our back.
  int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string reason = SqliteReason(db, "cannot open");
    sqlite3_close_v2(db);
    return refuse(reason);
  }
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(db, 2000);

  auto fail = [&](const std::string& reason) {
    sqlite3_close_v2(db);
    return refuse(reason);
  };
  if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only");
  if (auto reason = PrepareSchema(db)) return fail(*reason);
  auto mode = QueryText(db, "PRAGMA journal_mode = WAL");
  if (!mode || *mode != "wal") return fail(SqliteReason(db, "cannot switch to WAL journal"));
  if (!Exec(db, "PRAGMA synchronous = FULL")) return fail(SqliteReason(db, "cannot set synchronous mode"));

  return std::unique_ptr<SqlitePrefsBackend>(new SqlitePrefsBackend(db, path));
}

SqlitePrefsBackend::~SqlitePrefsBackend() { sqlite3_close_v2(Db(db_)); }

std::optional<std::string> SqlitePrefsBackend::Load(std::map<std::string, PrefValue>& out) {
  sqlite3* db = Db(db_);
  out.clear();
  Statement stmt(db, "SELECT key, kind, value FROM prefs");
  if (!stmt.ok()) return Refused(path_, SqliteReason(db, "cannot read"));
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = stmt.get();
    const unsigned char* keyText = sqlite3_column_text(s, 0);
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    keyText ? static_cast<size_t>(sqlite3_column_bytes(s, 0)) : 0);
    int kind = sqlite3_column_int(s, 1);
    int type = sqlite3_column_type(s, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return Refused(path_, "value of \"" + key + "\" is out of range");
      out[key] = static_cast<int>(v);
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      out[key] = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (kind == kKindFloat && type == SQLITE_NULL) {
      // SQLite stores NaN as NULL.
      out[key] = std::numeric_limits<float>::quiet_NaN();
    } else if (kind == kKindText && type == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(s, 2);
      out[key] = text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, 2)))
                      : std::string();
    } else {
      // A row we did not write: refuse rather than guess.
      return Refused(path_, "value of \"" + key + "\" has an unknown kind");
    }
  }
  if (rc != SQLITE_DONE) {
    std::string reason = Refused(path_, SqliteReason(db, "cannot read"));
    out.clear();
    return reason;
  }
  return std::nullopt;
}

std::optional<std::string> SqlitePrefsBackend::Commit(const std::map<std::string, PrefValue>& changed,
                                                      const std::set<std::string>& deleted,
                                                      bool deleteAllFirst) {
  auto error = CommitOnce(changed, deleted, deleteAllFirst);
  if (!error || lastProblem_ != SaveProblem::DiskFull) return error;
  // The journal only grows between checkpoints; moving it into the store and
  // emptying it may free enough room for this save.
  if (!Exec(Db(db_), "PRAGMA wal_checkpoint(TRUNCATE)")) return error;
  return CommitOnce(changed, deleted, deleteAllFirst);
}

std::optional<std::string> SqlitePrefsBackend::CommitOnce(const std::map<std::string, PrefValue>& changed,
                                                          const std::set<std::string>& deleted,
                                                          bool deleteAllFirst) {
  sqlite3* db = Db(db_);
  auto fail = [&](const char* what) {
    std::string reason = Describe(path_, SqliteReason(db, what));
    lastProblem_ = ProblemOf(db, path_);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return reason;
  };
  if (!Exec(db, "BEGIN IMMEDIATE")) return fail("cannot start a transaction");
  if (deleteAllFirst && !Exec(db, "DELETE FROM prefs")) return fail("cannot delete");
  if (!deleted.empty()) {
    Statement del(db, "DELETE FROM prefs WHERE key = ?1");
    if (!del.ok()) return fail("cannot delete");
    for (const auto& key : deleted) {
      sqlite3_bind_text(del.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(del.get()) != SQLITE_DONE) return fail("cannot delete");
      sqlite3_reset(del.get());
    }
  }
  if (!changed.empty()) {
    Statement put(db,
                  "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!put.ok()) return fail("cannot write");
    for (const auto& [key, value] : changed) {
      sqlite3_stmt* s = put.get();
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, kKindInt);
        sqlite3_bind_int(s, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kKindFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
      } else {
        const std::string& t = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kKindText);
        sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(s) != SQLITE_DONE) return fail("cannot write");
      sqlite3_reset(s);
    }
  }
  if (!Exec(db, "COMMIT")) return fail("cannot commit");
  return std::nullopt;
}

// ---------------------------------------------------------------- facade

namespace {

struct PrefsState {
  std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
  std::map<std::string, PrefValue> values;
  // Changes since the last successful save.
  std::set<std::string> changed;
  std::set<std::string> deleted;
  bool deleteAll = false;
  // Kinds of failed save logged since saving last worked.
  std::set<SaveProblem> reported;
  std::string notice;
};

// What the player reads; the log has the file and SQLite's words.
std::string PlayerLine(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::DiskFull: return "Progress cannot be saved: the disk is full. Play on; it is saved once there is room.";
    case SaveProblem::ReadOnly:
      return "Progress cannot be saved: the save file or its folder is read-only. Play on; it is saved once it can be written.";
    case SaveProblem::Other: break;
  }
  return "Progress cannot be saved right now. Play on; it is saved as soon as saving works again.";
}

PrefsState& State() {
  static PrefsState state;
  return state;
}

void Set(const std::string& key, PrefValue value) {
  PrefsState& s = State();
  s.values[key] = std::move(value);
  s.changed.insert(key);
  s.deleted.erase(key);
}

template <typename T>
const T* Find(const std::string& key) {
  PrefsState& s = State();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool PlayerPrefs::Use(std::unique_ptr<PrefsBackend> backend) {
  if (!backend) {
    Log::Error("PlayerPrefs: no backend given");
    return false;
  }
  std::map<std::string, PrefValue> loaded;
  if (auto error = backend->Load(loaded)) {
    // The current store stays in place; a broken one is never written to.
    Log::Error(*error);
    return false;
  }
  PrefsState& s = State();
  s.backend = std::move(backend);
  s.values = std::move(loaded);
  s.changed.clear();
  s.deleted.clear();
  s.deleteAll = false;
  s.reported.clear();
  s.notice.clear();
  return true;
}

void PlayerPrefs::UseMemory() { Use(std::make_unique<MemoryPrefsBackend>()); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return State().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsState& s = State();
  s.values.erase(key);
  s.changed.erase(key);
  // After a pending DeleteAll the store is emptied anyway.
  if (!s.deleteAll) s.deleted.insert(key);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = State();
  s.values.clear();
  s.changed.clear();
  s.deleted.clear();
  s.deleteAll = true;
}

bool PlayerPrefs::Save() {
  PrefsState& s = State();
  if (s.changed.empty() && s.deleted.empty() && !s.deleteAll) return true;
  std::map<std::string, PrefValue> changed;
  for (const auto& key : s.changed) changed.emplace(key, s.values.at(key));
  if (auto error = s.backend->Commit(changed, s.deleted, s.deleteAll)) {
    // Pending changes are kept so a later save can still write them. The
    // game saves often; one report per kind of problem is enough.
    const SaveProblem problem = s.backend->LastProblem();
    if (s.reported.insert(problem).second) {
      Log::Error(*error + "; play goes on and unsaved changes are kept for the next save");
      s.notice = PlayerLine(problem);
    }
    return false;
  }
  s.changed.clear();
  s.deleted.clear();
  s.deleteAll = false;
  if (!s.reported.empty()) {
    Log::Info("preference store: saving works again; every change kept meanwhile is written");
    s.reported.clear();
  }
  return true;
}

std::string PlayerPrefs::TakeSaveNotice() { return std::exchange(State().notice, std::string()); }

std::string DefaultDataFolder() {
  namespace fs = std::filesystem;
  // The XDG rules say a relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "storyhunt").string();
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (!home || !*home) return (fs::current_path() / "storyhunt").string();
  return (fs::path(home) / ".local" / "share" / "storyhunt").string();
}

}  // namespace platform
