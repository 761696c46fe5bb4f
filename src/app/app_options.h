#pragma once
// Options shared by every subcommand of the storyhunt program.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

struct AppOptions {
  std::string contentDir;  // --content, the packaged content root
  std::string dataDir;     // --data, where the preference store lives
  std::string lang;        // --lang, a language code such as "_usa" (empty: stored choice)
  uint64_t seed = 1;       // --seed
  bool verbose = false;    // --verbose: the developer log joins the tools' own output
  // When the program started, for the time to the first frame.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
  // Set by the chosen subcommand's callback; returns the exit code.
  std::function<int()> run;
};

namespace CLI { class App; }

// Each subcommand lives in its own file and registers itself here. A
// subcommand's callback stores its runner in options.run.
// Returns the runner used when no subcommand is given (play).
std::function<int()> RegisterPlayCommand(CLI::App& app, AppOptions& options);
void RegisterDumpCommand(CLI::App& app, AppOptions& options);
void RegisterCheckCommand(CLI::App& app, AppOptions& options);
void RegisterShotCommand(CLI::App& app, AppOptions& options);
void RegisterAutoplayCommand(CLI::App& app, AppOptions& options);
void RegisterGraphCommand(CLI::App& app, AppOptions& options);
