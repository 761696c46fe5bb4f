/*
 * Fills the actor and location tables, each entry holding a map from language code to display
 * name. Both readers pass their element to ReadNames for its lang children and record problems on
 * the reader without stopping.
 */
#include "story/name_tables_reader.h"

#include "story/content_file.h"

namespace TemplateStory {

using platform::XmlReader;

NamesByLanguage NameTablesReader::ReadNames(XmlReader& reader, pugi::xml_node owner) {
  NamesByLanguage names;
  for (pugi::xml_node lang : owner.children("lang")) {
    std::string code = reader.Required(lang, "langauge");
    std::string text = ContentFile::AllText(lang);
    // On a duplicate the first text stays; the code is copied into the map, so it is still there
    // for the message.
    if (!names.emplace(code, std::move(text)).second) {
      reader.Fault(lang, "langauge", "duplicate language \"" + code + "\"");
    }
  }
  return names;
}

void NameTablesReader::ReadActorNames(XmlReader& reader, ActorNamesTable& table) {
  pugi::xml_node actors = reader.RequiredChild(reader.doc().root(), "actors");
  for (pugi::xml_node actor : actors.children("actor")) {
    std::string name = reader.Required(actor, "name");
    // ReadNames runs before the insertion is tried, so faults inside a duplicate actor are
    // reported as well.
    if (!table.emplace(name, ReadNames(reader, actor)).second) {
      reader.Fault(actor, "name", "duplicate actor \"" + name + "\"");
    }
  }
}

void NameTablesReader::ReadLocationNames(XmlReader& reader, LocationNamesTable& table) {
  pugi::xml_node locations = reader.RequiredChild(reader.doc().root(), "locations");
  for (pugi::xml_node location : locations.children("location")) {
    auto id = reader.Optional(location, "id");
    int32_t number = reader.RequiredInt(location, "id");
    NamesByLanguage names = ReadNames(reader, location);
    // Only an id that is present and numeric reaches the table; otherwise the fallback number
    // could occupy or collide with a real entry.
    if (id && platform::ParseInt(*id) && !table.emplace(number, std::move(names)).second) {
      reader.Fault(location, "id", "duplicate location id " + std::to_string(number));
    }
  }
}

}  // namespace TemplateStory
