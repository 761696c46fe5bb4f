#pragma once
// The player's position in the story. Kept as its own small value so it can
// be saved, restored and compared apart from the parsed book.
#include <cstdint>

namespace TemplateStory {

struct StoryCursor {
  int32_t currentChapter = 0;
  int32_t currentScene = 0;
  int32_t currentStoryItem = 0;
  int32_t currentLine = 0;
  int32_t currentAnswerIndex = -1;  // -1: no answer chosen

  friend bool operator==(const StoryCursor&, const StoryCursor&) = default;
};

}  // namespace TemplateStory
