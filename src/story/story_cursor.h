#pragma once
// The player's position in the story. Kept as its own small value so it can
// be saved, restored and compared apart from the parsed book.
#include <cstdint>
#include <limits>

namespace TemplateStory {

// index + 1, but a cursor restored from a damaged store at the int limit
// stays past the end instead of wrapping round to the start.
inline int32_t NextIndex(int32_t index) {
  return index == std::numeric_limits<int32_t>::max() ? index : index + 1;
}

struct StoryCursor {
  int32_t currentChapter = 0;
  int32_t currentScene = 0;
  int32_t currentStoryItem = 0;
  int32_t currentLine = 0;
  int32_t currentAnswerIndex = -1;  // -1: no answer chosen

  friend bool operator==(const StoryCursor&, const StoryCursor&) = default;
};

}  // namespace TemplateStory
