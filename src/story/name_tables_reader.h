#pragma once
// Reads the actor-name and location-name files: display names by language.
// Names are stored as written (logical order, unshaped): whoever shows one
// shapes it, together with the rest of its line.
#include "platform/io/xml.h"
#include "story/story_tables.h"

namespace TemplateStory {

class NameTablesReader {
 public:
  static void ReadActorNames(platform::XmlReader& reader, ActorNamesTable& table);
  static void ReadLocationNames(platform::XmlReader& reader, LocationNamesTable& table);

 private:
  static NamesByLanguage ReadNames(platform::XmlReader& reader, pugi::xml_node owner);
};

}  // namespace TemplateStory
