// The player's preference file on arbitrary bytes: the input is written as the
// store's file, opened and loaded; a store that opens must also take a save
// and give back what was saved.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/io/prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path g_folder;

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(g_folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Memory-backed when there is one: every input is a file written and synced.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  g_folder = base / ("storyhunt_fuzz_prefs_" + std::to_string(::getpid()));
  fs::remove_all(g_folder);
  fs::create_directories(g_folder);
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = g_folder / "prefs.db";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  LogCapture log;
  std::string error;
  auto backend = SqlitePrefsBackend::Open(file.string(), error);
  if (!backend) {
    FUZZ_CHECK(!error.empty(), "a refused store says why");
    FuzzNote(error);
    return 0;
  }
  std::map<std::string, PrefValue> loaded;
  if (auto loadError = backend->Load(loaded)) {
    FuzzNote(*loadError);
    return 0;
  }
  const std::map<std::string, PrefValue> changed = {{"fuzz_int", 7}, {"fuzz_text", std::string("t\0x", 3)}};
  if (auto commitError = backend->Commit(changed, {}, false)) {
    FuzzNote(*commitError);
    return 0;
  }
  std::map<std::string, PrefValue> again;
  FUZZ_CHECK(!backend->Load(again), "a store that took a save reads back");
  for (const auto& [key, value] : changed) FUZZ_CHECK(again.count(key) && again[key] == value, "a saved value reads back");
  return 0;
}
