#pragma once
// The text rules every content file keeps: UTF-8 throughout, and no control
// characters in attribute values (names, paths, actions) nor in texts, where
// only tab and line breaks may appear.
#include <memory>
#include <string>
#include <string_view>

#include "story/content_file.h"

namespace TemplateStory {

class ContentText {
 public:
  // Adds one fault when the text is not UTF-8: at the first line with a bad
  // byte, counting the other lines that have one.
  static void CheckUtf8(const std::string& fileName, std::string_view text, ContentFaults& faults);

  // Adds a fault for every attribute value or text of the document that holds
  // a control character, written or as a character reference.
  static void CheckControlCharacters(const std::shared_ptr<const platform::XmlDocument>& doc, ContentFaults& faults);

  // CheckUtf8 on every screen and prefab file under Screens/, which the check
  // tool does not build.
  static void CheckScreenFiles(ContentFaults& faults);
};

}  // namespace TemplateStory
