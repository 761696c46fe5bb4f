/*
 * Checks the saved preferences from typed reads in memory down to the bytes of the SQLite file.
 * PlayerPrefs is static: it keeps working values and pending changes, and Save hands the changes
 * to the installed backend, which Use loads and takes over. The tests swap in memory, deliberately
 * failing and SQLite backends, and reopen files to see what was really stored. Tests of kills and
 * of file permissions run the store in a forked child, which reports back through a pipe.
 */
#include "platform/io/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "temp_folder.h"

namespace platform {
namespace {

using testing::TempFolder;

// The advice every refused store file ends with; the README says the same.
constexpr const char* kStartAfresh = "; move the file away to start afresh";

// Both helpers work in binary, because the tests compare and damage exact bytes. A file that
// cannot be opened reads as empty.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is a temporary, so the file is flushed and closed
// when the statement ends.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Opens the file and installs it; fails the test when that does not work.
void UseFile(const std::filesystem::path& path) {
  // An ASSERT here returns from this helper only; the calling test runs on and is marked as
  // failed.
  std::string error;
  auto backend = SqlitePrefsBackend::Open(path.string(), error);
  ASSERT_NE(backend, nullptr) << error;
  // Use takes ownership, loads the store and drops the backend installed before. Calling this
  // helper twice on one path therefore reopens the file and reads it afresh.
  ASSERT_TRUE(PlayerPrefs::Use(std::move(backend)));
}

class PrefsTest : public ::testing::Test {
 protected:
  // PlayerPrefs keeps its values between tests, so each one starts on a new, empty memory store.
  void SetUp() override { PlayerPrefs::UseMemory(); }
  // Closes any SQLite file before the folder goes.
  void TearDown() override { PlayerPrefs::UseMemory(); }
  TempFolder folder_;
};

TEST_F(PrefsTest, TypedReadsGiveTheDefaultForAnotherKind) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 2.5f);
  PlayerPrefs::SetString("text", "Mila");
  PlayerPrefs::SetInt("changed", 1);
  PlayerPrefs::SetString("changed", "now text");

  EXPECT_EQ(PlayerPrefs::GetInt("int"), 5);
  // Kinds are not converted: the stored 5 is not read as 5.0 but gives the caller's default. The
  // same goes for the text and the float below.
  EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("float"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "Mila");
  EXPECT_EQ(PlayerPrefs::GetInt("text", 9), 9);
  // A key has one value of one kind. Setting the text replaced the number 1, so reading a number
  // gives the default 3.
  EXPECT_EQ(PlayerPrefs::GetInt("changed", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetString("changed"), "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 4), 4);
  EXPECT_TRUE(PlayerPrefs::HasKey("float"));
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

  PlayerPrefs::DeleteKey("int");
  EXPECT_FALSE(PlayerPrefs::HasKey("int"));
  EXPECT_EQ(PlayerPrefs::GetInt("int", 11), 11);
}

TEST_F(PrefsTest, OnlySavedChangesReachTheBackend) {
  auto owned = std::make_unique<MemoryPrefsBackend>();
  // Use takes the owner away, so a plain pointer is kept for looking inside. It is valid as long
  // as this backend stays installed.
  MemoryPrefsBackend* backend = owned.get();
  ASSERT_TRUE(PlayerPrefs::Use(std::move(owned)));

  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("a");
  // Setting c and deleting a have changed only the working values; the backend still holds the
  // state of the first save.
  EXPECT_EQ(backend->saved(), (std::map<std::string, PrefValue>{{"a", 1}, {"b", 2}}));

  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(backend->saved(), (std::map<std::string, PrefValue>{{"b", 2}, {"c", 3}}));

  // DeleteAll, then a new value, in one save.
  PlayerPrefs::DeleteAll();
  // The order counts within one save: the old keys must be wiped before d is written, or d would
  // be wiped with them.
  PlayerPrefs::SetString("d", "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(backend->saved(), (std::map<std::string, PrefValue>{{"d", std::string("x")}}));
}

// Fails its first commits on demand, and a load when asked.
class FlakyBackend : public MemoryPrefsBackend {
 public:
  // The number of coming commits that fail; each failure counts it down, and at zero commits reach
  // the memory store again.
  int failCommits = 0;
  // What LastProblem answers. It is set by hand and is independent of the text that Commit
  // returns.
  SaveProblem problem = SaveProblem::DiskFull;
  bool failLoad = false;
  SaveProblem LastProblem() const override { return problem; }
  std::optional<std::string> Load(std::map<std::string, PrefValue>& out) override {
    // A returned text means failure, and no value means success. The same convention holds for
    // Commit.
    if (failLoad) return std::string("flaky: cannot load");
    return MemoryPrefsBackend::Load(out);
  }
  std::optional<std::string> Commit(const std::map<std::string, PrefValue>& changed,
                                    const std::set<std::string>& deleted, bool deleteAllFirst) override {
    // Fails before the base class is called, so a failed commit stores nothing, not even a part.
    if (failCommits > 0) {
      --failCommits;
      return std::string("flaky: disk full");
    }
    return MemoryPrefsBackend::Commit(changed, deleted, deleteAllFirst);
  }
};

TEST_F(PrefsTest, AFailedSaveIsLoggedAndKeepsTheChangesForTheNextSave) {
  auto owned = std::make_unique<FlakyBackend>();
  FlakyBackend* backend = owned.get();
  ASSERT_TRUE(PlayerPrefs::Use(std::move(owned)));
  PlayerPrefs::SetInt("coins", 20);
  backend->failCommits = 1;

  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "flaky: disk full"));
  EXPECT_TRUE(backend->saved().empty());

  // No value was set since the failure, so 20 can reach the backend only if the failed save kept
  // its changes.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(backend->saved(), (std::map<std::string, PrefValue>{{"coins", 20}}));
}

TEST_F(PrefsTest, EachKindOfFailedSaveIsReportedOnceUntilSavingWorksAgain) {
  auto owned = std::make_unique<FlakyBackend>();
  FlakyBackend* backend = owned.get();
  ASSERT_TRUE(PlayerPrefs::Use(std::move(owned)));
  LogCapture log;
  // Arms exactly as many failures as it makes saves, so none is left over for the next step. Each
  // round sets coins first, so that there is a change to save.
  auto failSaves = [&](SaveProblem problem, int times) {
    backend->problem = problem;
    backend->failCommits = times;
    for (int i = 0; i < times; ++i) {
      PlayerPrefs::SetInt("coins", i);
      EXPECT_FALSE(PlayerPrefs::Save());
    }
  };

  failSaves(SaveProblem::DiskFull, 3);
  // Three failed saves of the same kind make one error in the log and one notice.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(PlayerPrefs::TakeSaveNotice().find("the disk is full"), std::string::npos);
  EXPECT_EQ(PlayerPrefs::TakeSaveNotice(), "");

  // Another kind is news; the first kind again is not.
  failSaves(SaveProblem::ReadOnly, 1);
  failSaves(SaveProblem::DiskFull, 1);
  // One for the full disk and one for the read-only file. The full disk coming back right after
  // adds nothing, because no save has worked in between.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The waiting notice is still the read-only one; the repeated full disk did not replace it.
  EXPECT_NE(PlayerPrefs::TakeSaveNotice().find("read-only"), std::string::npos);
  EXPECT_EQ(PlayerPrefs::TakeSaveNotice(), "");

  // Once saving worked, the same trouble coming back is reported again.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(log.HasFragment(LogLevel::Info, "saving works again"));
  failSaves(SaveProblem::DiskFull, 1);
  // The good save made the earlier reports forgotten, so the full disk counts as news and brings
  // the third error.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_NE(PlayerPrefs::TakeSaveNotice().find("the disk is full"), std::string::npos);
}

TEST_F(PrefsTest, ABackendThatCannotLoadIsNotInstalled) {
  PlayerPrefs::SetInt("kept", 1);
  auto broken = std::make_unique<FlakyBackend>();
  broken->failLoad = true;

  LogCapture log;
  // Loading comes before replacing, so the old store and its values stay in use when the new one
  // cannot be read.
  EXPECT_FALSE(PlayerPrefs::Use(std::move(broken)));
  EXPECT_TRUE(log.Has(LogLevel::Error, "flaky: cannot load"));
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, SqliteStoreSurvivesAReopen) {
  auto path = folder_ / "deep/er/prefs.db";  // parent folders do not exist yet
  UseFile(path);
  PlayerPrefs::SetInt("ChapterStatus_0", -3);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("myname", "Mila \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  PlayerPrefs::SetInt("gone", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::SetInt("ChapterStatus_0", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Deliberately not saved. The reopen below must not find it, which shows that dropping a backend
  // does not save on its own.
  PlayerPrefs::SetInt("unsaved", 1);

  UseFile(path);
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_0"), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("myname"), "Mila \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  // The float 0.75 was stored as a float, so after the reopen a read as a number still gives the
  // default.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);  // kinds survive too
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("fresh", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The file is loaded again, so this checks that wiping and the new key went to disk in the same
  // save.
  UseFile(path);
  EXPECT_FALSE(PlayerPrefs::HasKey("myname"));
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PrefsTest, AKilledProcessLeavesExactlyItsLastSave) {
  auto path = folder_ / "prefs.db";
  int ready[2];
  // The pipe lets the child say when it has reached the moment to be killed, so the test does not
  // depend on sleeping for a while.
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    std::string error;
    auto backend = SqlitePrefsBackend::Open(path.string(), error);
    // The child leaves with _exit, which skips destructors and exit handlers. A normal exit could
    // run the test program's own cleanup a second time. The different codes tell which step
    // failed.
    if (!backend || !PlayerPrefs::Use(std::move(backend))) _exit(2);
    PlayerPrefs::SetInt("currentScene", 3);
    PlayerPrefs::SetString("myname", "Mila");
    PlayerPrefs::SetFloat("volume", 0.5f);
    if (!PlayerPrefs::Save()) _exit(3);
    // These three changes are left unsaved on purpose: the parent must find scene 3, the name, and
    // no extra.
    PlayerPrefs::SetInt("currentScene", 4);
    PlayerPrefs::SetInt("extra", 1);
    PlayerPrefs::DeleteKey("myname");
    char byte = 'k';
    if (write(ready[1], &byte, 1) != 1) _exit(4);
    // Waits to be killed with the store still open, so no orderly close can tidy up the file.
    for (;;) pause();
  }
  // The parent must close its own writing end, or read would wait forever if the child ended
  // without sending its byte.
  close(ready[1]);
  char byte = 0;
  ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so its file locks are released before the parent opens
  // the store. The checks on got come after this, so a failing test leaves no child behind.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "child exited early with status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  UseFile(path);
  EXPECT_EQ(PlayerPrefs::GetInt("currentScene"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("myname"), "Mila");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("extra"));
}

TEST_F(PrefsTest, AKillDuringSavesNeverLeavesAHalfWrittenSave) {
  // Every save writes the same number under two keys; whenever the kill
  // lands, the store must hold a matching pair.
  auto path = folder_ / "prefs.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    std::string error;
    auto backend = SqlitePrefsBackend::Open(path.string(), error);
    if (!backend || !PlayerPrefs::Use(std::move(backend))) _exit(2);
    for (int i = 1;; ++i) {
      PlayerPrefs::SetInt("first", i);
      PlayerPrefs::SetString("second", std::to_string(i));
      if (!PlayerPrefs::Save()) _exit(3);
      // Says after the fifth save that it is under way but keeps on saving, so the kill can land
      // at any point of a later save.
      if (i == 5) {
        char byte = 'k';
        if (write(ready[1], &byte, 1) != 1) _exit(4);
      }
    }
  }
  close(ready[1]);
  char byte = 0;
  ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "child exited early with status " << status;

  UseFile(path);
  int first = PlayerPrefs::GetInt("first");
  // Five saves were finished before the byte was sent. How many followed differs from run to run,
  // so only the lower bound and the matching pair can be checked.
  EXPECT_GE(first, 5);
  EXPECT_EQ(PlayerPrefs::GetString("second"), std::to_string(first));
}

// Makes an SQLite file by hand.
void MakeDatabase(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  // On failure the ASSERT leaves at once with SQLite's message; the tables made here are meant to
  // be valid SQLite that the store must still refuse.
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(PrefsTest, AStoreThatIsNotOursIsReportedAndLeftUntouched) {
  struct Case {
    const char* name;
    const char* reason;  // a fragment of the error
  };
  const Case cases[] = {
      {"garbage.db", "not an SQLite database"},
      {"other.db", "wrong schema"},
      {"columns.db", "wrong schema"},
      {"broken.db", "the file is damaged ("},
  };
  // Garbage bytes, longer than a header.
  std::string garbage;
  // Multiplying by 37 and wrapping at 256 gives a fixed, mixed sequence, 11, 48, 85, 122 and so
  // on, so the file is the same in every run and does not begin with SQLite's header.
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  WriteBytes(folder_ / "garbage.db", garbage);
  MakeDatabase(folder_ / "other.db", "CREATE TABLE levels(id INTEGER); INSERT INTO levels VALUES(1);");
  // The table has the right name but not the right columns, so looking for the name alone would
  // not be enough to refuse it.
  MakeDatabase(folder_ / "columns.db", "CREATE TABLE prefs(key TEXT, value);");
  // A real store whose table page is then overwritten.
  {
    UseFile(folder_ / "broken.db");
    // Fifty rows of 40 characters put real content on the table's page, so the damage hits data
    // that loading has to read.
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    // Closes the store before its bytes are read, so that SQLite has moved the journal into the
    // main file.
    PlayerPrefs::UseMemory();
    std::string bytes = ReadBytes(folder_ / "broken.db");
    ASSERT_GT(bytes.size(), 4096u + 200u);
    // Leaves the first 4096 bytes alone. The header and the schema there still look right, so the
    // damage has to be found further in, not by the check for a foreign file.
    for (size_t i = 4096; i < 4096 + 200; ++i) bytes[i] = '\x5A';
    WriteBytes(folder_ / "broken.db", bytes);
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = folder_ / c.name;
    // Taken before the open and compared after it, to show that refusing a file does not alter a
    // byte of it.
    std::string before = ReadBytes(path);
    std::string error;
    EXPECT_EQ(SqlitePrefsBackend::Open(path.string(), error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_TRUE(error.ends_with(kStartAfresh)) << error;
    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST_F(PrefsTest, AZeroLengthFileIsFilledAsAnEmptyStore) {
  auto path = folder_ / "empty.db";
  WriteBytes(path, "");
  // An empty file holds no data that could be lost, so it is set up as a new store instead of
  // being refused like the garbage above.
  UseFile(path);
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  UseFile(path);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PrefsTest, APathThatIsAFolderIsReported) {
  std::string error;
  // The folder exists and can be reached, so the message has to name the real reason and not a
  // missing file.
  EXPECT_EQ(SqlitePrefsBackend::Open(folder_.path().string(), error), nullptr);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Opens the store in a child process that file permissions bind: as root the
// child first becomes the unprivileged "nobody" (uid 65534), who then owns the
// folder, so the test runs as root too. Returns Open's error ("" when the store
// opened), or nullopt when the child could not drop root.
std::optional<std::string> OpenWithoutPrivileges(const std::filesystem::path& store) {
  constexpr uid_t kNobody = 65534;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    // Groups go first and the user id last: after setuid the process no longer has the right to
    // change its groups. When not started as root, the child stays as it is.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    std::string error;
    auto backend = SqlitePrefsBackend::Open(store.string(), error);
    // An empty error writes zero bytes, and write returns 0 for it, so a store that opened also
    // passes this check.
    if (write(pipeFds[1], error.data(), error.size()) != static_cast<ssize_t>(error.size())) _exit(4);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string error;
  char buffer[512];
  // Reads until the child's end of the pipe closes, and before waiting for the child. Errors
  // longer than the buffer are put together from several reads.
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  // Covers a failed fork, a child ended by a signal and the nonzero exit codes above, so an empty
  // text is returned only when the child really opened the store.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return error;
}

// Hands a folder and everything in it to "nobody" when running as root.
void GiveToNobody(const std::filesystem::path& folder) {
  // Without root the files already belong to the user the child runs as, and giving them away
  // would not be allowed.
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
}

TEST_F(PrefsTest, AStoreThatCannotBeWrittenIsReportedAndLeftUntouched) {
  namespace fs = std::filesystem;
  using fs::perms;
  struct Case {
    const char* name;
    bool storeFirst;   // a saved store is in the folder
    bool emptyFile;    // a zero-length file is in the folder
    perms filePerms;   // of the file, when there is one
    perms folderPerms;
    const char* reason;
    bool advice;  // the error ends with the advice to move the file away
  };
  // A folder needs the execute right to be entered, so with read and execute the child can reach
  // the file but not create the journal beside it.
  const perms readOnly = perms::owner_read | perms::owner_exec;
  const Case cases[] = {
      {"read_only_folder", true, false, perms::owner_read | perms::owner_write, readOnly, "cannot be written", true},
      {"read_only_empty_folder", false, false, perms::none, readOnly, "cannot be written", false},
      {"locked_store", true, false, perms::none, perms::owner_all, "cannot open for reading and writing", true},
      // Zero length is not enough: a file that fails to open is not filled.
      {"locked_empty_file", false, true, perms::none, perms::owner_all, "cannot open for reading and writing", true},
  };
  // The child must reach the folders.
  fs::permissions(folder_.path(), perms::owner_all | perms::others_exec | perms::group_exec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = folder_ / c.name;
    const fs::path store = dir / "progress.sqlite";
    fs::create_directories(dir);
    if (c.storeFirst) {
      UseFile(store);
      PlayerPrefs::SetInt("coins", 5);
      ASSERT_TRUE(PlayerPrefs::Save());
      // Closes the store so that the bytes read next are its final state and no side files stay
      // open.
      PlayerPrefs::UseMemory();
    }
    if (c.emptyFile) WriteBytes(store, "");
    const std::string before = fs::exists(store) ? ReadBytes(store) : "";
    // The order matters: the owner is changed first, then the file's rights are narrowed, then the
    // folder's. A folder closed earlier could keep the test from reaching the file.
    GiveToNobody(dir);
    if (fs::exists(store)) fs::permissions(store, c.filePerms);
    fs::permissions(dir, c.folderPerms);

    std::optional<std::string> error = OpenWithoutPrivileges(store);
    // Opens the rights again before anything can skip or fail, so that the file can be read below
    // and the temporary folder can be deleted.
    fs::permissions(dir, perms::owner_all);
    if (fs::exists(store)) fs::permissions(store, perms::owner_read | perms::owner_write);
    if (!error) GTEST_SKIP() << "cannot run a child without root's privileges";

    EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    EXPECT_NE(error->find(store.string()), std::string::npos) << *error;
    if (c.folderPerms == readOnly) {
      EXPECT_NE(error->find("the folder \"" + dir.string() + "\" cannot be written"), std::string::npos) << *error;
    }
    // The advice to move the file away makes sense only if there is a file; the empty read-only
    // folder is the one case without it.
    EXPECT_EQ(error->ends_with(kStartAfresh), c.advice) << *error;
    // In the empty folder this also shows that the failed open left no new file behind.
    EXPECT_EQ(fs::exists(store), c.storeFirst || c.emptyFile);
    if (fs::exists(store)) {
      EXPECT_TRUE(ReadBytes(store) == before) << "the file was changed";
    }
    if (c.storeFirst) {
      // The refused store is still usable: with its rights restored it opens and gives the saved
      // 5.
      UseFile(store);
      EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
      PlayerPrefs::UseMemory();
    }
  }
}

TEST(DefaultDataFolderTest, FollowsXdgDataHomeElseHome) {
  // Copies the value, since a pointer from getenv may not survive a later setenv. The optional
  // keeps an unset variable apart from one set to empty text.
  auto saved = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto xdg = saved("XDG_DATA_HOME");
  auto home = saved("HOME");

  setenv("HOME", "/home/mila", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DefaultDataFolder(), "/data/xdg/storyhunt");
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(DefaultDataFolder(), "/home/mila/.local/share/storyhunt");
  // A relative folder would depend on where the game was started, so it is passed over and HOME
  // decides.
  setenv("XDG_DATA_HOME", "relative/xdg", 1);
  EXPECT_EQ(DefaultDataFolder(), "/home/mila/.local/share/storyhunt");

  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  // The environment belongs to the whole test process, so both variables are put back, or removed
  // again if they were not set before.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace platform
