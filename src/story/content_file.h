#pragma once
// Opening one XML file of the content package, with its faults collected
// rather than logged one by one, plus the text helper the readers share.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/xml.h"

namespace TemplateStory {

using ContentFaults = std::vector<platform::ContentError>;

class ContentFile {
 public:
  // Loads and parses the XML file at a slash path without extension. A path
  // that leaves the content root, a missing file or a syntax error adds a
  // fault and returns nothing. Text that is not UTF-8 or holds control
  // characters adds faults and still returns the document, so that its other
  // faults are found too: a caller refuses a file that added any fault.
  static std::shared_ptr<platform::XmlDocument> Open(const std::string& path, ContentFaults& faults);

  // A required attribute (or child text): its value, or nothing with the
  // fault recorded, so checks on the value run only when it is there.
  static std::optional<std::string> RequiredText(platform::XmlReader& reader, pugi::xml_node node, const char* name);

  // Every piece of text inside the element, in document order.
  static std::string AllText(pugi::xml_node node);

  // Appends the faults of a reader.
  static void Append(ContentFaults& faults, const platform::XmlReader& reader);
  // Logs each fault as an error.
  static void LogAll(const ContentFaults& faults);
};

}  // namespace TemplateStory
