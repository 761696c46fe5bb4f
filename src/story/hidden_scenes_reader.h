#pragma once
// Reads the hidden-scenes file: the hidden-object games the story launches.
#include <string_view>
#include <vector>

#include "platform/io/xml.h"
#include "story/story_tables.h"

namespace TemplateStory {

class HiddenScenesReader {
 public:
  static void Read(platform::XmlReader& reader, HiddenScenesTable& table);

  // Empty text: no entry; text with "|": every piece between the bars, empty
  // ones included; otherwise the whole text as one entry.
  static std::vector<std::string> ObjectNameList(std::string_view text);
};

}  // namespace TemplateStory
