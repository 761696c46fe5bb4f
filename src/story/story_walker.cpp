#include "story/story_walker.h"

#include "story/choices.h"
#include "story/global_variables.h"

namespace TemplateStory {

using Type = GlobalEnum::StoryItemType;
using Status = GlobalEnum::ChapterStatus;

namespace {
// The first two answer panels have four buttons; the hair/clothes panel any number.
constexpr int32_t kAnswerButtons = 4;
}  // namespace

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
      book_->GetNextLine();  // the Next button
      ShowCurrent();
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
  while (stopped_.empty()) {
    if (const Line* line = book_->GetCurrentLine()) {
      WalkStep step = Here(WalkStep::Kind::Line);
      step.actor = line->actor;
      step.text = line->textLine;
      for (const auto& action : line->actions) step.actions.push_back(action.ToString());
      Emit(std::move(step));
      RunStoreActions(line->actions);
      if (line->textLine == "THE END !!!") {
        stopped_ = "THE END !!!";
        reachedEnd_ = true;
      }
      return;
    }
    if (IsChoiceType(book_->GetCurrentType())) {
      awaitingAnswer_ = true;
      return;
    }
    // The item's lines (or the chosen response) are over.
    if (book_->GetNextStoryItem() == nullptr) {
      EndOfScene();
      return;
    }
  }
}

void StoryWalker::EndOfScene() {
  if (book_->GetNextScene() != nullptr) {
    sceneStartPending_ = true;
    return;
  }
  // End of chapter: the cursor goes to the start of the next one.
  int32_t next = book_->currentChapter + 1;
  book_->cursor() = StoryCursor{};
  book_->currentChapter = next;
  if (next < static_cast<int32_t>(book_->listChapter.size())) {
    sceneStartPending_ = true;
  } else {
    stopped_ = "end of story";
    reachedEnd_ = true;
  }
}

void StoryWalker::ChooseAnswer() {
  auto* choices = dynamic_cast<Choices*>(book_->GetCurrentStoryItem());
  if (choices == nullptr) {
    stopped_ = "choice item vanished";
    return;
  }
  int32_t index = nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : 0;
  int32_t offered = static_cast<int32_t>(choices->listAnswers.size());
  if (choices->type != Type::ChoicesHairClothes && offered > kAnswerButtons) offered = kAnswerButtons;
  if (index < 0 || index >= offered) {
    stopped_ = "answer " + std::to_string(index) + " is not offered (" + std::to_string(offered) + " answers)";
    return;
  }
  std::vector<ActionStory> actions = book_->SetAnswer(index);
  WalkStep step = Here(WalkStep::Kind::Answer);
  step.answer = index;
  step.text = choices->listAnswers[static_cast<size_t>(index)].textAnswer;
  for (const auto& action : actions) step.actions.push_back(action.ToString());
  Emit(std::move(step));
  if (choices->type == Type::ChoicesHairClothes) {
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
