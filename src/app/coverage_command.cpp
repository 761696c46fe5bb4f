/*
 * Measures how much of the story gets played and turns the result into an exit code. The package
 * is loaded once to make the story map; then either seeded runs of the real screens or the story
 * explorer fills a Reached record. Map and record go together to the text report and, if asked, to
 * JSON. During real runs, places come from the global book's cursor, so each event must be counted
 * while the cursor still stands on it.
 */
#include "app/coverage_command.h"

#include <fstream>
#include <iostream>

#include "app/coverage_report.h"
#include "app/option_checks.h"
#include "app/story_explorer.h"
#include "app/story_map.h"
#include "app/story_package_load.h"
#include "platform/core/process_state.h"
#include "story/global_variables.h"

namespace {

constexpr const char* kCommand = "storyhunt autoplay --coverage";

// Counts what one real run shows, read from the cursor as each event comes.
void Count(const autoplay::TranscriptEntry& entry, Reached& reached) {
  TemplateStory::StoryBook* book = TemplateStory::GlobalVariables::storyBook.get();
  if (!book) return;
  const platform::PlayEvent& event = entry.event;
  if (event.kind == "line") {
    if (auto place = LineUnderCursor(*book)) {
      reached.lines.insert(*place);
      reached.scenes.insert({place->chapter, place->scene});
    }
  } else if (event.kind == "answer") {
    // std::stoi throws on an empty or non-numeric field; such an event is left uncounted and the
    // run goes on.
    try {
      reached.answers.insert(
          AnswerPlace{book->currentChapter, book->currentScene, book->currentStoryItem, std::stoi(event.Field("index"))});
    } catch (...) {
    }
  } else if (event.kind == "action" && event.Field("name") == "LoadHidden") {
    try {
      reached.levels.insert(std::stoi(event.Field("params")));
    } catch (...) {
    }
  }
}

Reached PlayRuns(const AppOptions& app, size_t runs, const PlayOneRun& playOne) {
  Reached reached;
  reached.mode = "runs of the real screens";
  for (size_t i = 0; i < runs; ++i) {
    // Run i has its own seed: with --seed 7 and three runs, the seeds are 7, 8 and 9.
    const uint64_t seed = app.seed + i;
    // Each run starts from reset state, so one run's cursor and progress can't reach the next.
    platform::ResetProcessState();
    std::vector<int32_t> answers;
    std::string why;
    const int code = playOne(seed, [&](const autoplay::TranscriptEntry& entry) {
      Count(entry, reached);
      if (entry.event.kind == "answer") {
        try {
          answers.push_back(std::stoi(entry.event.Field("index")));
        } catch (...) {
        }
      }
    }, why);
    ++reached.paths;
    if (code != 0) {
      const bool stalled = why.find("stalled") != std::string::npos;
      reached.problems.push_back({stalled ? "stall" : "error", answers, seed, why});
    }
  }
  return reached;
}

}  // namespace

int RunCoverage(const AppOptions& app, const CoverageOptions& coverage, const PlayOneRun& playOne) {
  if (!ContentFolderIsUsable(app, kCommand) || !LanguageOptionIsKnown(app, kCommand)) return 2;
  StoryMap map;
  {
    ToolLog quiet(app.verbose);
    std::string fault;
    if (!LoadPackageInMemory(app, fault)) {
      std::cerr << kCommand << ": the content package was refused: " << fault << "\n";
      return 1;
    }
    map = MapStory();
  }
  Reached reached = coverage.runs ? PlayRuns(app, coverage.runs, playOne) : ExploreStory(map, coverage.cap);
  PrintCoverage(std::cout, map, reached);
  if (!coverage.json.empty()) {
    std::ofstream out(coverage.json, std::ios::binary | std::ios::trunc);
    out << CoverageJson(map, reached);
    // Flushed before the test below, as a write error may show only once the buffer goes out.
    out.flush();
    if (!out) {
      std::cerr << kCommand << ": cannot write " << coverage.json << "\n";
      return 1;
    }
  }
  if (!reached.problems.empty()) {
    std::cerr << kCommand << ": " << reached.problems.size() << " of " << reached.paths
              << " paths stalled or failed\n";
    return 1;
  }
  return 0;
}
