/*
 * Moves the book's cursor by the flow rules and reports where it lands. Current() passes spent
 * items until it meets a line, a choice or the end of the scene, and Next() and Choose() move the
 * cursor inside the scene. EndScene() goes on to EndChapter() when the book has no next scene.
 */
#include "story/story_runner.h"

#include <algorithm>

#include "platform/core/log.h"

namespace TemplateStory {

using Type = GlobalEnum::StoryItemType;

StoryStop StoryRunner::Current() {
  StoryStop stop;
  // Each pass either stops or moves to the next item, so this ends with the scene.
  while (book_.GetCurrentStoryItem() != nullptr) {
    // Lines are tried before the choice, so a question is shown before its answer panel opens.
    if (const Line* line = book_.GetCurrentLine()) {
      stop.kind = StoryStop::Kind::Line;
      stop.line = line;
      return stop;
    }
    const Type type = book_.GetCurrentType();
    if (IsChoiceType(type)) {
      stop.kind = StoryStop::Kind::Choice;
      stop.choice = dynamic_cast<Choices*>(book_.GetCurrentStoryItem());
      stop.choiceKind = type;
      if (stop.choice != nullptr) return stop;
    }
    // The item's lines, or the chosen response, are over.
    book_.GetNextStoryItem();
  }
  return StoryStop{};
}

StoryStop StoryRunner::Next() {
  book_.GetNextLine();
  return Current();
}

int32_t StoryRunner::AnswersOffered(const Choices& choice) {
  const auto count = static_cast<int32_t>(choice.listAnswers.size());
  // With six answers, a hair or clothes choice offers 6 and the other kinds offer 4.
  return choice.type == Type::ChoicesHairClothes ? count : std::min(count, kAnswerButtons);
}

int32_t StoryRunner::AnswersOffered() {
  auto* choice = dynamic_cast<Choices*>(book_.GetCurrentStoryItem());
  return choice != nullptr && IsChoiceType(choice->type) ? AnswersOffered(*choice) : 0;
}

std::vector<ActionStory> StoryRunner::Choose(int32_t answer) {
  const int32_t offered = AnswersOffered();
  if (answer < 0 || answer >= offered) {
    platform::Log::Error("Answer " + std::to_string(answer) + " is not offered (" + std::to_string(offered) +
                         " answers)");
    return {};
  }
  return book_.SetAnswer(answer);
}

SceneEnd StoryRunner::EndScene() { return book_.GetNextScene() != nullptr ? SceneEnd::NextScene : EndChapter(); }

SceneEnd StoryRunner::EndChapter() {
  const int32_t next = NextIndex(book_.currentChapter);
  // The reset clears the chapter too, so the next index is worked out before it and written back
  // after it.
  book_.cursor() = StoryCursor{};
  book_.currentChapter = next;
  return next < static_cast<int32_t>(book_.listChapter.size()) ? SceneEnd::NextChapter : SceneEnd::EndOfStory;
}

}  // namespace TemplateStory
