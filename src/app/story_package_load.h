#pragma once
// What the tools that read a package without playing it (dump, graph,
// coverage) set up first, and the developer log they keep to themselves.
#include <memory>
#include <string>

#include "app/app_options.h"
#include "platform/core/log.h"

// Resets the process, reads the package of --content in --lang on an
// in-memory store (nobody's progress is read or changed). False when the
// package was refused; `fault` then names the first fault.
bool LoadPackageInMemory(const AppOptions& app, std::string& fault);

// The tools print their own findings only: while this lives the developer
// log is swallowed, or with --verbose written to stderr, every level.
class ToolLog {
 public:
  explicit ToolLog(bool verbose);

 private:
  std::unique_ptr<platform::LogCapture> swallowed_;
};
