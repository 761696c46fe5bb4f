#pragma once
// Plays the loaded book without a screen: a loop over the story runner that
// presses Next after each line, takes an answer at each choice and goes on
// into the next scene and chapter. Only the actions that touch nothing but
// the store (NextScene, Finished) are run, so branches are followed. Used by
// the dump tool.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "story/global_enum.h"
#include "story/story_book.h"
#include "story/story_runner.h"

namespace TemplateStory {

struct WalkStep {
  enum class Kind { Line, Answer };
  Kind kind = Kind::Line;
  std::string chapter;  // chapter name
  std::string scene;    // nameScene
  int32_t item = 0;
  int32_t line = 0;
  GlobalEnum::StoryItemType type = GlobalEnum::StoryItemType::TheEnd;
  int32_t answer = -1;  // for Answer steps
  std::string actor;
  std::string text;
  std::vector<std::string> actions;
};

class StoryWalker {
 public:
  // answers: the answer index taken at each choice, in order; 0 once used up.
  explicit StoryWalker(std::vector<int32_t> answers, int32_t maxSteps = 100000)
      : answers_(std::move(answers)), maxSteps_(maxSteps) {}

  // Walks GlobalVariables::storyBook from its cursor until the story stops.
  // Returns why it stopped ("end of story", "THE END !!!" ...).
  std::string Walk(const std::function<void(const WalkStep&)>& onStep);
  // After Walk: true when it stopped at the end of what can be played, false
  // when cut short (step limit, an answer not offered).
  bool reachedEnd() const { return reachedEnd_; }

 private:
  void StartScene();
  void ShowCurrent();
  void Show(const StoryStop& stop);
  void EndOfScene();
  void ChooseAnswer();
  void Emit(WalkStep step);
  void RunStoreActions(const std::vector<ActionStory>& actions);
  WalkStep Here(WalkStep::Kind kind);

  StoryBook* book_ = nullptr;
  StoryScene* left_ = nullptr;  // the scene read last
  std::vector<int32_t> answers_;
  size_t nextAnswer_ = 0;
  int32_t maxSteps_;
  int32_t steps_ = 0;
  bool awaitingAnswer_ = false;
  bool sceneStartPending_ = false;
  std::string stopped_;
  bool reachedEnd_ = false;
  std::function<void(const WalkStep&)> onStep_;
};

}  // namespace TemplateStory
