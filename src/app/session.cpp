/*
 * Seeds the random generator, points Resources at the content folder and puts an SQLite file
 * behind PlayerPrefs, so that later code reaches all three through static calls. Close saves the
 * preferences.
 */
#include "app/session.h"

#include <filesystem>
#include <iostream>

#include "platform/core/random.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"

bool Session::Open(const AppOptions& options) {
  platform::Random::InitState(options.seed);
  platform::Resources::SetRoot(options.contentDir);
  const std::string folder = options.dataDir.empty() ? platform::DefaultDataFolder() : options.dataDir;
  storePath_ = (std::filesystem::path(folder) / "progress.sqlite").string();
  std::string error;
  auto backend = platform::SqlitePrefsBackend::Open(storePath_, error);
  if (!backend) {
    // Returning here leaves the seed and content root set, but the host log and PlayerPrefs
    // unchanged.
    std::cerr << "storyhunt: " << error << "\n";
    return false;
  }
  // The desktop host logs its calls beside the progress.
  platform::HostActivity::UseDesktop(folder);
  return platform::PlayerPrefs::Use(std::move(backend));
}

bool Session::Close() { return platform::PlayerPrefs::Save(); }
