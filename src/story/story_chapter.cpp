/*
 * Answers the lock questions from the global book and its cursor; with no book loaded the star
 * count is 0.
 */
#include "story/story_chapter.h"

#include "story/global_variables.h"
#include "story/story_book.h"

namespace TemplateStory {

int32_t StoryChapter::ReturnNumberOfStarsForUnlock() const {
  const auto& book = GlobalVariables::storyBook;
  return book ? book->StarsOfChapterBeforeCursor() : 0;
}

bool StoryChapter::IsUnlocked() const { return ReturnNumberOfStarsForUnlock() >= StoryBook::kStarsToUnlock; }

}  // namespace TemplateStory
