#pragma once
// `storyhunt autoplay --coverage`: how much of the story the plays reach.
// --exhaustive walks every answer path through the story data (the story
// runner and cursor the screens use); --runs K plays K seeded runs of the
// real screens. Prints the report (coverage_report.h), and writes it as JSON
// with --json. Exits 1 when a path stalled or logged an error, or the JSON
// cannot be written; 2 for a usage error.
#include <cstdint>
#include <functional>
#include <string>

#include "app/app_options.h"
#include "autoplay/transcript.h"

struct CoverageOptions {
  bool coverage = false;
  size_t runs = 0;  // 0: --exhaustive (the default)
  bool exhaustive = false;
  size_t cap = 0;   // 0: no bound
  std::string json;
};

// One autoplay of the real screens with this seed: calls `observe` for
// each event and returns its exit code, with why it stopped in `why`.
using PlayOneRun = std::function<int(uint64_t seed, const std::function<void(const autoplay::TranscriptEntry&)>& observe,
                                     std::string& why)>;

int RunCoverage(const AppOptions& app, const CoverageOptions& coverage, const PlayOneRun& playOne);
