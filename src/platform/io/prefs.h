#pragma once
// The player's preference store: int, float and text values by key.
//
// Values live in memory; Save() writes every change since the last save in
// one durable transaction, so a crash at any moment leaves the last saved
// state whole. PlayerPrefs is the static facade the game calls; it works on
// whichever backend was installed last (an in-memory one by default).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace platform {

using PrefValue = std::variant<int, float, std::string>;

// Why a save failed, as far as the player can act on it.
enum class SaveProblem { DiskFull, ReadOnly, Other };

// Where saved values go. Load() returns everything stored; Commit() writes the
// given changes atomically. Both return an error text on failure.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual std::optional<std::string> Load(std::map<std::string, PrefValue>& out) = 0;
  virtual std::optional<std::string> Commit(const std::map<std::string, PrefValue>& changed,
                                            const std::set<std::string>& deleted,
                                            bool deleteAllFirst) = 0;
  // What made the last failed Commit() fail.
  virtual SaveProblem LastProblem() const { return SaveProblem::Other; }
};

// Keeps saved values in memory; what was saved survives a reopen of the same object.
class MemoryPrefsBackend : public PrefsBackend {
 public:
  std::optional<std::string> Load(std::map<std::string, PrefValue>& out) override;
  std::optional<std::string> Commit(const std::map<std::string, PrefValue>& changed,
                                    const std::set<std::string>& deleted, bool deleteAllFirst) override;
  const std::map<std::string, PrefValue>& saved() const { return saved_; }

 private:
  std::map<std::string, PrefValue> saved_;
};

// An SQLite file (WAL journal, synchronous commits).
class SqlitePrefsBackend : public PrefsBackend {
 public:
  // Opens or creates the file; a file of size 0 is filled as an empty store.
  // Fails when the folder cannot be written (the journal lives beside the
  // file) or the file is not a readable store: the text says which file and
  // why, on one line, and for an existing file ends with "move the file away
  // to start afresh". A refused file is never replaced.
  static std::unique_ptr<SqlitePrefsBackend> Open(const std::string& path, std::string& error);
  ~SqlitePrefsBackend() override;

  std::optional<std::string> Load(std::map<std::string, PrefValue>& out) override;
  // On a full disk the journal is emptied into the store and the save tried once more.
  std::optional<std::string> Commit(const std::map<std::string, PrefValue>& changed,
                                    const std::set<std::string>& deleted, bool deleteAllFirst) override;
  // A full disk (or quota), a read-only file, folder or file system, or another fault.
  SaveProblem LastProblem() const override { return lastProblem_; }

 private:
  explicit SqlitePrefsBackend(void* db, std::string path) : db_(db), path_(std::move(path)) {}
  std::optional<std::string> CommitOnce(const std::map<std::string, PrefValue>& changed,
                                        const std::set<std::string>& deleted, bool deleteAllFirst);
  void* db_;  // sqlite3*
  std::string path_;
  SaveProblem lastProblem_ = SaveProblem::Other;
};

class PlayerPrefs {
 public:
  // Installs a backend and loads its saved values; unsaved values are dropped.
  // Returns false (and logs the error) when the backend cannot be read.
  static bool Use(std::unique_ptr<PrefsBackend> backend);
  // Installs a fresh in-memory backend (tests, dump tools).
  static void UseMemory();

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // A key of another kind reads as the default, as a missing key does.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the changes since the last save; returns false on failure. The
  // changes are kept, so the next save that works writes them all. A failure
  // is logged once per kind of problem until a save works again, and leaves
  // one line for the player (TakeSaveNotice).
  static bool Save();
  // The player's line about a newly failed kind of save since the last call,
  // else empty.
  static std::string TakeSaveNotice();
};

// The user's data folder: $XDG_DATA_HOME/storyhunt, else ~/.local/share/storyhunt.
std::string DefaultDataFolder();

}  // namespace platform
