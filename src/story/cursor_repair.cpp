/*
 * Moves a story cursor that no longer fits the loaded book to a place that exists, in two steps.
 * The scene step needs just the chapters and the scene names. The item step looks inside the
 * current scene, so it belongs after the scene step and after the scene's items are read. Both
 * change the book's cursor in place and compare it with a copy taken on entry to decide whether
 * the player gets the notice.
 */
#include "story/cursor_repair.h"

#include <algorithm>

#include "story/choices.h"
#include "story/story_line.h"

namespace TemplateStory {

namespace {

constexpr const char* kMoved = "The story was updated: you go on from the nearest place that still exists.";

int32_t Count(size_t size) { return static_cast<int32_t>(size); }

// The lines the cursor's line indexes, nullptr for an unanswered choice.
const std::vector<Line>* LinesUnderCursor(StoryItem& item, int32_t answerIndex) {
  if (auto* lines = dynamic_cast<StoryLine*>(&item)) return &lines->listLines;
  auto* choice = dynamic_cast<Choices*>(&item);
  if (choice == nullptr || answerIndex < 0) return nullptr;
  // The index must already be below the number of answers; RepairItemCursor resets one that is not
  // before it calls this.
  const Answer& answer = choice->listAnswers[static_cast<size_t>(answerIndex)];
  if (answer.idResponse < 0 || answer.idResponse >= Count(choice->listResponses.size())) return nullptr;
  return &choice->listResponses[static_cast<size_t>(answer.idResponse)].listLines;
}

// The last chapter with a story of its own (not a promotion or the closing card).
int32_t LastPlayableChapter(const StoryBook& book) {
  using Status = GlobalEnum::ChapterStatus;
  // Chapter 0 is the fallback and is not tested. With the states Unlock, Lock, Promotion, End the
  // result is 1.
  for (auto c = Count(book.listChapter.size()) - 1; c > 0; --c) {
    const Status state = book.listChapter[static_cast<size_t>(c)]->state;
    if (state != Status::Promotion && state != Status::End) return c;
  }
  return 0;
}

}  // namespace

std::string RepairSceneCursor(StoryBook& book, const std::string& storedSceneName) {
  const StoryCursor before = book.cursor();
  const int32_t chapters = Count(book.listChapter.size());
  if (chapters == 0) return "";
  auto sceneAt = [&](int32_t c, int32_t s) -> const StoryScene* {
    if (c < 0 || c >= chapters) return nullptr;
    const auto& scenes = book.listChapter[static_cast<size_t>(c)]->listStoryScene;
    return s >= 0 && s < Count(scenes.size()) ? &scenes[static_cast<size_t>(s)] : nullptr;
  };
  const StoryScene* there = sceneAt(book.currentChapter, book.currentScene);
  // The story is over: the place just past the last chapter stays.
  if (book.currentChapter == chapters && book.currentScene == 0) return "";
  // Without a stored name there is nothing to compare, so a place that exists is accepted as it
  // is.
  if (there && (storedSceneName.empty() || there->nameScene == storedSceneName)) return "";

  bool found = false;
  if (!storedSceneName.empty())
    for (int32_t c = 0; c < chapters && !found; ++c)
      for (int32_t s = 0; s < Count(book.listChapter[static_cast<size_t>(c)]->listStoryScene.size()); ++s)
        if (sceneAt(c, s)->nameScene == storedSceneName) {
          // The first match in book order wins. Item, answer and line are kept because it is still
          // the same scene; RepairItemCursor checks them.
          book.currentChapter = c;
          book.currentScene = s;
          found = true;
          break;
        }
  if (!found) {
    if (book.currentChapter < 0) book.currentChapter = 0;
    if (book.currentChapter >= chapters) book.currentChapter = LastPlayableChapter(book);
    const int32_t scenes = Count(book.listChapter[static_cast<size_t>(book.currentChapter)]->listStoryScene.size());
    // Scene 7 in a chapter of 5 becomes 4. The inner max keeps the upper bound at 0 for a chapter
    // without scenes, since clamp needs bounds in order.
    book.currentScene = std::clamp(book.currentScene, 0, std::max(0, scenes - 1));
    // Another scene than the one the player was in: from its start.
    book.currentStoryItem = 0;
    book.currentLine = 0;
    book.currentAnswerIndex = -1;
  }
  return book.cursor() == before ? "" : kMoved;
}

std::string RepairItemCursor(StoryBook& book) {
  StoryScene* scene = book.GetCurrentScene();
  if (scene == nullptr || scene->listStoryItems.empty()) return "";
  const StoryCursor before = book.cursor();
  const int32_t items = Count(scene->listStoryItems.size());
  if (book.currentStoryItem < 0 || book.currentStoryItem >= items) {
    // With 4 items, 9 becomes 3 and -2 becomes 0. The old line and answer belonged to another
    // item, so they start over.
    book.currentStoryItem = std::clamp(book.currentStoryItem, 0, items - 1);
    book.currentLine = 0;
    book.currentAnswerIndex = -1;
  }
  StoryItem& item = *scene->listStoryItems[static_cast<size_t>(book.currentStoryItem)];
  auto* choice = dynamic_cast<Choices*>(&item);
  const int32_t answers = choice ? Count(choice->listAnswers.size()) : 0;
  // An item that is not a choice has 0 answers here, so -1 is the one value that passes.
  if (book.currentAnswerIndex < -1 || book.currentAnswerIndex >= answers) {
    book.currentAnswerIndex = -1;
    book.currentLine = 0;
  }
  if (const std::vector<Line>* lines = LinesUnderCursor(item, book.currentAnswerIndex)) {
    // Just past the last line is a place of its own: the item is over.
    const int32_t count = Count(lines->size());
    if (book.currentLine < 0) book.currentLine = 0;
    // With 5 lines, 5 stays and 6 becomes 4. With no lines, a line above 0 becomes 0.
    if (book.currentLine > count) book.currentLine = std::max(0, count - 1);
  } else if (book.currentLine < 0) {
    book.currentLine = 0;
  }
  return book.cursor() == before ? "" : kMoved;
}

}  // namespace TemplateStory
