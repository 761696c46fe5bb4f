#pragma once
// What a coverage run reached, counted against the story map, and the
// report an author reads: per chapter and scene the lines shown of all
// lines and the answers taken of all answers, the scenes and hidden levels
// never reached (with why, when the data says), and the paths that ended in
// a stall or an error.
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/story_map.h"

struct ProblemPath {
  std::string kind;  // "stall" or "error"
  std::vector<int32_t> answers;  // the answers taken, in order (replays with --answers)
  uint64_t seed = 0;             // the run's seed (seeded runs only)
  std::string message;
};

struct Reached {
  std::set<LinePlace> lines;
  std::set<AnswerPlace> answers;
  std::set<std::pair<int32_t, int32_t>> scenes;  // chapter, scene
  std::set<int32_t> levels;                      // hidden level ids started
  std::vector<ProblemPath> problems;
  // How the paths were played, said in the report's first line.
  std::string mode;  // "exhaustive" or "runs"
  size_t paths = 0;   // played
  size_t joined = 0;  // stopped where a path already played had been
  size_t unplayed = 0;  // branches left when --cap was met
  size_t cap = 0;
};

// Writes the report as text.
void PrintCoverage(std::ostream& out, const StoryMap& map, const Reached& reached);
// The same as one JSON document.
std::string CoverageJson(const StoryMap& map, const Reached& reached);
