#pragma once
// Which lines of each scene the player has already read, for skip. A scene's
// lines are numbered in file order (an item's lines; a choice's question,
// then each response's lines) and kept as one bitset per scene in the
// preference store ("Read_<scene name>", four lines a hex digit), so the
// marks are small and survive a restart. A damaged entry reads as unread.
#include <cstdint>
#include <string>

namespace TemplateStory {

class StoryBook;
struct StoryScene;

class ReadMarks {
 public:
  // The number of the line under the book's cursor in its scene; -1 when the
  // cursor is on no line (an answer panel, past the scene).
  static int32_t Position(StoryBook& book);
  static bool IsRead(const std::string& sceneName, int32_t position);
  // Marks the line read; the store is saved only when the mark is new.
  static void MarkRead(const std::string& sceneName, int32_t position);

  // The bitset as text, and back (for the store and tests).
  static std::string Encode(const std::string& bits);
  static std::string Decode(const std::string& text);
};

}  // namespace TemplateStory
