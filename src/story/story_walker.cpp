#include "story/story_walker.h"

#include "story/choices.h"
#include "story/global_variables.h"
#include "story/story_runner.h"

namespace TemplateStory {

using Type = GlobalEnum::StoryItemType;
using Status = GlobalEnum::ChapterStatus;

std::string StoryWalker::Walk(const std::function<void(const WalkStep&)>& onStep) {
  book_ = GlobalVariables::storyBook.get();
  if (book_ == nullptr) return "no story book";
  onStep_ = onStep;
  StartScene();
  while (stopped_.empty()) {
    // Counted per move, not per printed line, so content that loops through
    // empty scenes stops too.
    if (++steps_ > maxSteps_) {
      stopped_ = "step limit of " + std::to_string(maxSteps_) + " reached";
    } else if (sceneStartPending_) {
      sceneStartPending_ = false;
      StartScene();
    } else if (awaitingAnswer_) {
      awaitingAnswer_ = false;
      ChooseAnswer();
    } else {
      Show(StoryRunner(*book_).Next());  // the Next button
    }
  }
  return stopped_;
}

void StoryWalker::StartScene() {
  StoryChapter* chapter = book_->GetCurrentChapter();
  if (chapter == nullptr) {
    stopped_ = "end of story";
    reachedEnd_ = true;
    return;
  }
  if (chapter->state == Status::End || chapter->state == Status::Promotion) {
    stopped_ = "chapter " + chapter->name + " cannot be played (" + GlobalEnum::Name(chapter->state) + ")";
    reachedEnd_ = true;
    return;
  }
  // The scene left is not read again unless the story comes back to it, so
  // its items go: a long walk then holds one scene at a time.
  StoryScene* scene = book_->GetCurrentScene();
  if (left_ != nullptr && left_ != scene) left_->listStoryItems.clear();
  left_ = scene;
  book_->ReadCurrentScene();
  ShowCurrent();
}

WalkStep StoryWalker::Here(WalkStep::Kind kind) {
  WalkStep step;
  step.kind = kind;
  if (StoryChapter* chapter = book_->GetCurrentChapter()) step.chapter = chapter->name;
  if (StoryScene* scene = book_->GetCurrentScene()) step.scene = scene->nameScene;
  step.item = book_->currentStoryItem;
  step.line = book_->currentLine;
  step.type = book_->GetCurrentType();
  return step;
}

void StoryWalker::Emit(WalkStep step) {
  if (onStep_) onStep_(step);
}

void StoryWalker::RunStoreActions(const std::vector<ActionStory>& actions) {
  for (const auto& action : actions) {
    if (!action.function || action.listParameter.empty()) continue;
    if (*action.function == "NextScene") GlobalVariables::SetNextScene(action.listParameter[0]);
    if (*action.function == "Finished") GlobalVariables::SetFinished(action.listParameter[0]);
  }
}

void StoryWalker::ShowCurrent() {
  StoryStop stop = StoryRunner(*book_).Current();
  Show(stop);
}

void StoryWalker::Show(const StoryStop& stop) {
  switch (stop.kind) {
    case StoryStop::Kind::Line: {
      const Line& line = *stop.line;
      WalkStep step = Here(WalkStep::Kind::Line);
      step.actor = line.actor;
      step.text = line.textLine;
      for (const auto& action : line.actions) step.actions.push_back(action.ToString());
      Emit(std::move(step));
      RunStoreActions(line.actions);
      if (StoryRunner::IsTheEnd(line)) {
        stopped_ = "THE END !!!";
        reachedEnd_ = true;
      }
      return;
    }
    case StoryStop::Kind::Choice: awaitingAnswer_ = true; return;
    case StoryStop::Kind::EndOfScene: EndOfScene(); return;
  }
}

void StoryWalker::EndOfScene() {
  // The end menu leads on to the next chapter, so the walk goes on there too.
  if (StoryRunner(*book_).EndScene() == SceneEnd::EndOfStory) {
    stopped_ = "end of story";
    reachedEnd_ = true;
  } else {
    sceneStartPending_ = true;
  }
}

void StoryWalker::ChooseAnswer() {
  StoryRunner runner(*book_);
  StoryStop stop = runner.Current();
  if (stop.kind != StoryStop::Kind::Choice) {
    stopped_ = "choice item vanished";
    return;
  }
  Choices& choices = *stop.choice;
  int32_t index = nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : 0;
  int32_t offered = StoryRunner::AnswersOffered(choices);
  if (index < 0 || index >= offered) {
    stopped_ = "answer " + std::to_string(index) + " is not offered (" + std::to_string(offered) + " answers)";
    return;
  }
  std::vector<ActionStory> actions = runner.Choose(index);
  WalkStep step = Here(WalkStep::Kind::Answer);
  step.answer = index;
  step.text = choices.listAnswers[static_cast<size_t>(index)].textAnswer;
  for (const auto& action : actions) step.actions.push_back(action.ToString());
  Emit(std::move(step));
  if (stop.choiceKind == Type::ChoicesHairClothes) {
    // The hair/clothes panel applies a choice before it is confirmed.
    RunStoreActions(actions);
    ShowCurrent();
  } else {
    // The response's first line is shown before the answer's actions run.
    ShowCurrent();
    RunStoreActions(actions);
  }
}

}  // namespace TemplateStory
