#pragma once
// A map of everything a story package can show, read from the loaded book:
// every line and answer of every scene of the chapters that can be played,
// the hidden levels each scene starts, and the branches between the scenes.
// Coverage counts against it and the graph draws it. Places are book
// positions (chapter, scene, item, response, line), the same ones the story
// cursor holds, so a play of the real screens and a walk of the data are
// counted alike.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "story/story_book.h"

// A line of a scene. response -1: the item's own lines, or its question
// (line -1) for a choice item.
struct LinePlace {
  int32_t chapter = 0, scene = 0, item = 0, response = -1, line = 0;
  auto Tie() const { return std::tie(chapter, scene, item, response, line); }
  friend bool operator<(const LinePlace& a, const LinePlace& b) { return a.Tie() < b.Tie(); }
  friend bool operator==(const LinePlace& a, const LinePlace& b) { return a.Tie() == b.Tie(); }
};

// An answer of a choice item: its position among the item's answers.
struct AnswerPlace {
  int32_t chapter = 0, scene = 0, item = 0, answer = 0;
  auto Tie() const { return std::tie(chapter, scene, item, answer); }
  friend bool operator<(const AnswerPlace& a, const AnswerPlace& b) { return a.Tie() < b.Tie(); }
};

// "item 2 line 0", "item 3 question", "item 3 response 1 line 0".
std::string Describe(const LinePlace& place);

struct MappedLine {
  LinePlace place;
  std::string actor, text;
  // Why no play can show it, when the data alone says so; else empty.
  std::string unreachable;
};

struct MappedAnswer {
  AnswerPlace place;
  std::string text;
  std::string unreachable;  // as for lines
};

struct MappedLevel {
  int32_t id = 0;
  std::string name;  // the level template
  int32_t mode = 0, difficulty = 0;
  bool finishScene = false;
  std::optional<LinePlace> startedAt;  // the first line whose action starts it
};

// A branch from one scene: to a scene of the same chapter (`to`), or out of
// the chapter (to -1: the next chapter, or the end of the story).
struct Branch {
  enum class Kind { Next, Answer, Line, Check, Finished, Level };
  Kind kind = Kind::Next;
  int32_t to = -1;
  std::string label;  // the answer's text, the Check way, the level ...
};
const char* Name(Branch::Kind kind);

struct MappedScene {
  int32_t chapter = 0, scene = 0;
  std::string name;
  bool final = false;   // entering it finishes the chapter
  bool refused = false;  // its file has faults; nothing in it counts
  std::vector<MappedLine> lines;
  std::vector<MappedAnswer> answers;
  std::vector<MappedLevel> levels;
  std::vector<Branch> branches;
};

struct MappedChapter {
  int32_t index = 0;
  std::string name;
  std::string state;  // Unlock, Lock, End ...
  bool playable = false;
  std::vector<MappedScene> scenes;
};

struct StoryMap {
  std::vector<MappedChapter> chapters;
  // Hidden levels whose story scene the book has not (or not playable).
  std::vector<MappedLevel> strayLevels;
  std::vector<std::string> strayLevelScenes;  // their storySceneId, in step

  const MappedScene* Scene(int32_t chapter, int32_t scene) const;
};

// Reads every scene file of the playable chapters of GlobalVariables'
// loaded book (in the current language) and maps it. A scene whose file is
// refused is kept, marked, with nothing in it.
StoryMap MapStory();

// The line under the book's cursor as a place; empty when the cursor is on
// no line. Looks only: the cursor is not moved.
std::optional<LinePlace> LineUnderCursor(TemplateStory::StoryBook& book);
