#pragma once
// Reads the story book file: chapters with their titles and scenes, and the
// actors. Faults go to the reader; the caller keeps the book only when there
// are none.
#include "platform/io/xml.h"
#include "story/story_book.h"

namespace TemplateStory {

class BookReader {
 public:
  static void Read(platform::XmlReader& reader, StoryBook& book);

  // Marks the chapter's final scenes by the last letter of its last scene
  // ("d": four, "c": three, "b": two, otherwise one) and its first scene.
  static void MarkFirstAndLast(StoryChapter& chapter);

 private:
  static void ReadChapter(platform::XmlReader& reader, pugi::xml_node node, StoryBook& book);
  static void ReadActor(platform::XmlReader& reader, pugi::xml_node node, StoryBook& book);
};

}  // namespace TemplateStory
