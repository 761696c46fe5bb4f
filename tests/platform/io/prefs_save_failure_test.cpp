// Saves that fail during play: a full disk or a file system turned read-only
// after the store was opened. The writes are made to fail under SQLite, in a
// file system layer installed for the test, so SQLite's own handling of the
// failure is what is tested.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "temp_folder.h"

namespace platform {
namespace {

using testing::TempFolder;

// ------------------------------------------------- a layer that fails writes

struct FailingWrites {
  // The settings are static because SQLite calls the layer through plain function pointers, with
  // no room for an object of the test's own. One layer can therefore be in use at a time.
  static inline int code = SQLITE_OK;  // what a write returns; OK lets it through
  static inline int sysErrno = 0;      // what the layer then reports as errno
  // Only the journal is out of room, until it is emptied.
  static inline bool journalOnly = false;
  // The file system that was the default before the layer was installed; every call that is not
  // made to fail ends up there.
  static inline sqlite3_vfs* real = nullptr;
  static inline sqlite3_vfs vfs{};
  static inline sqlite3_io_methods methods{};
};

// SQLite allocates this block and knows it only as a sqlite3_file, so base has to stay the first
// member for the casts below to hold.
struct LayerFile {
  sqlite3_file base;
  bool journal;
  sqlite3_file* real;  // lives right after this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f)->real; }

// Sets errno as a failed system call would, beside returning the SQLite code.
int Refused() {
  errno = FailingWrites::sysErrno;
  return FailingWrites::code;
}

// With journalOnly set, a write to the database file passes and only one to the journal fails;
// without it both fail. While code is SQLITE_OK nothing fails, whatever the other settings say.
bool Fails(sqlite3_file* f) {
  return FailingWrites::code != SQLITE_OK && (!FailingWrites::journalOnly || reinterpret_cast<LayerFile*>(f)->journal);
}

int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
  if (Fails(f)) return Refused();
  return Real(f)->pMethods->xWrite(Real(f), data, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  // Cutting the journal to zero stands for freeing disk space: it lifts the failure for every
  // later write and is then carried out on the real file. Any other truncation fails just as a
  // write would.
  if (FailingWrites::journalOnly && reinterpret_cast<LayerFile*>(f)->journal && size == 0) {
    FailingWrites::code = SQLITE_OK;  // an emptied journal has room again
  } else if (Fails(f)) {
    return Refused();
  }
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
// From here on calls are passed through unchanged. They must hand over Real(f) and not f, because
// the real methods expect their own file structure behind the pointer.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int Control(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The shared memory calls are needed as well: SQLite keeps the index of a write-ahead log there
// and cannot share such a database between connections without them.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }

// SQLite reserved szOsFile bytes, enough for a LayerFile and the real file behind it, so the real
// one starts at file + 1. The open flags tell whether this is the write-ahead log, which is noted
// for Fails.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<LayerFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->journal = (flags & SQLITE_OPEN_WAL) != 0;
  int rc = FailingWrites::real->xOpen(FailingWrites::real, name, file->real, flags, outFlags);
  // SQLite calls xClose only when the methods are set.
  file->base.pMethods = file->real->pMethods ? &FailingWrites::methods : nullptr;
  return rc;
}
// SQLite asks for this after an I/O error to learn the system's error number, so it must agree
// with the errno set in Refused.
int GetLastError(sqlite3_vfs*, int, char*) { return FailingWrites::sysErrno; }

// Installs the layer as SQLite's default while it lives.
class FailingWritesLayer {
 public:
  FailingWritesLayer() {
    FailingWrites::real = sqlite3_vfs_find(nullptr);
    // Starts as a copy, so that deleting, path handling, time and the rest stay with the real file
    // system; only the members set below differ.
    FailingWrites::vfs = *FailingWrites::real;
    FailingWrites::vfs.zName = "failing-writes";
    // Room for both structures. Were it just the size of LayerFile, the real file would be written
    // past the end of SQLite's allocation.
    FailingWrites::vfs.szOsFile = static_cast<int>(sizeof(LayerFile)) + FailingWrites::real->szOsFile;
    FailingWrites::vfs.xOpen = Open;
    FailingWrites::vfs.xGetLastError = GetLastError;
    FailingWrites::vfs.pNext = nullptr;
    // Version 2 of the method table includes the shared memory calls but not memory-mapped reads,
    // so the last two entries may be null. The order is fixed by SQLite's structure.
    FailingWrites::methods = {2,      Close, Read,       Write,  Truncate, Sync,     FileSize, Lock, Unlock,
                              CheckLock, Control, SectorSize, Device, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                              nullptr,   nullptr};
    FailingWrites::code = SQLITE_OK;
    FailingWrites::journalOnly = false;
    // The 1 makes this the default, so a store opened without naming a file system goes through
    // the layer.
    sqlite3_vfs_register(&FailingWrites::vfs, 1);
  }
  ~FailingWritesLayer() {
    // The store opened through the layer is closed before the layer goes.
    PlayerPrefs::UseMemory();
    FailingWrites::code = SQLITE_OK;
    sqlite3_vfs_unregister(&FailingWrites::vfs);
  }
  void Fail(int code, int sysErrno, bool journalOnly = false) {
    FailingWrites::journalOnly = journalOnly;
    FailingWrites::code = code;
    FailingWrites::sysErrno = sysErrno;
  }
  // Clearing the code is enough, since Fails looks at it first.
  void Heal() { FailingWrites::code = SQLITE_OK; }
};

// What another program reading the file now finds: the integrity check's
// verdict and the saved coins.
std::pair<std::string, int> ReadFromOutside(const std::string& path) {
  // Stays at "cannot open" and -1 when the file cannot be opened; -1 also stands for a store
  // without coins.
  sqlite3* db = nullptr;
  std::pair<std::string, int> found{"cannot open", -1};
  // Names the "unix" file system so that this connection bypasses the failing layer, which is the
  // default at this point.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
    auto one = [db](const char* sql) {
      sqlite3_stmt* stmt = nullptr;
      std::string text;
      if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // Finalizing a null statement is harmless, so this also covers SQL that could not be
      // prepared. A statement left open would keep the connection alive.
      sqlite3_finalize(stmt);
      return text;
    };
    found.first = one("PRAGMA integrity_check");
    const std::string coins = one("SELECT value FROM prefs WHERE key = 'coins'");
    found.second = coins.empty() ? -1 : std::stoi(coins);
  }
  // Needed after a failed open too, because SQLite usually hands back a handle even then.
  sqlite3_close_v2(db);
  return found;
}

TEST(PrefsSaveFailureTest, AFailedWriteKeepsTheFileWholeAndALaterSaveWritesEverything) {
  struct Case {
    const char* name;
    int code;
    int sysErrno;
    const char* playerSees;
  };
  const Case cases[] = {
      {"disk_full", SQLITE_FULL, 0, "the disk is full"},
      {"read_only_file", SQLITE_READONLY, 0, "read-only"},
      // The folder here is writable and has room: nothing to name.
      {"device_error", SQLITE_IOERR_WRITE, EIO, "cannot be saved right now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = (folder / "progress.sqlite").string();
    // Declared after the folder and so destroyed before it: the layer closes the store while its
    // file still exists.
    FailingWritesLayer layer;
    {
      std::string error;
      auto backend = SqlitePrefsBackend::Open(path, error);
      ASSERT_NE(backend, nullptr) << error;
      ASSERT_TRUE(PlayerPrefs::Use(std::move(backend)));
    }
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetInt("stars", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::TakeSaveNotice(), "");

    layer.Fail(c.code, c.sysErrno);
    LogCapture log;
    // From here the changes pile up in memory: coins set to 9, stars deleted and a name added,
    // over three saves that fail.
    PlayerPrefs::SetInt("coins", 9);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("stars");
    PlayerPrefs::SetString("name", "Mila");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());

    // Said once, with the file and the reason; play reads its own values on.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& said = log.entries().front().text;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find("play goes on"), std::string::npos) << said;
    EXPECT_NE(PlayerPrefs::TakeSaveNotice().find(c.playerSees), std::string::npos);
    // Taking the notice clears it, so the player is told once.
    EXPECT_EQ(PlayerPrefs::TakeSaveNotice(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
    // The file still passes SQLite's check and holds the 5 of the last good save, while the game
    // already reads 9.
    EXPECT_EQ(ReadFromOutside(path), std::make_pair(std::string("ok"), 5));

    layer.Heal();
    // Nothing is changed after the healing, so this save has to write what the failed ones left
    // pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.HasFragment(LogLevel::Info, "saving works again"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    {
      // Loads the store again from the file, so the values checked next come from disk and not
      // from what PlayerPrefs had in memory.
      std::string error;
      auto reopened = SqlitePrefsBackend::Open(path, error);
      ASSERT_NE(reopened, nullptr) << error;
      ASSERT_TRUE(PlayerPrefs::Use(std::move(reopened)));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Mila");
    PlayerPrefs::UseMemory();
    EXPECT_EQ(ReadFromOutside(path), std::make_pair(std::string("ok"), 9));
  }
}

TEST(PrefsSaveFailureTest, AJournalThatFilledTheDiskIsEmptiedAndTheSaveGoesThrough) {
  TempFolder folder;
  const std::string path = (folder / "progress.sqlite").string();
  FailingWritesLayer layer;
  {
    std::string error;
    auto backend = SqlitePrefsBackend::Open(path, error);
    ASSERT_NE(backend, nullptr) << error;
    ASSERT_TRUE(PlayerPrefs::Use(std::move(backend)));
  }
  PlayerPrefs::SetInt("coins", 5);
  ASSERT_TRUE(PlayerPrefs::Save());

  // Writes to the database file still pass, which leaves room for the journal's content to be
  // moved there.
  layer.Fail(SQLITE_FULL, 0, /*journalOnly=*/true);
  LogCapture log;
  PlayerPrefs::SetInt("coins", 6);
  // In this layer the journal accepts writes again only after being cut to zero, so success means
  // it was emptied and the save tried again. Since that happens within one Save, neither the log
  // nor the player hears of it.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(PlayerPrefs::TakeSaveNotice(), "");
  EXPECT_EQ(ReadFromOutside(path), std::make_pair(std::string("ok"), 6));
}

}  // namespace
}  // namespace platform
