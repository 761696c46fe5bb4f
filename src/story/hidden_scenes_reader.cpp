/*
 * Turns each scene element under the root's scenes element into a HiddenScene and stores it in the
 * table under its id. Problems become faults on the reader while reading goes on, so one pass can
 * report several, and a record with other faults still enters the table when its id is a number.
 * The caller judges by the faults whether to use the table.
 */
#include "story/hidden_scenes_reader.h"

#include <algorithm>
#include <cctype>

#include "story/content_file.h"
#include "story/content_names.h"

namespace TemplateStory {

using platform::XmlReader;

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The cast keeps the argument in tolower's valid range: a negative char would be undefined
  // behaviour.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::vector<std::string> HiddenScenesReader::ObjectNameList(std::string_view text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  while (true) {
    // Without a bar, cut is npos and substr takes the whole rest. For "a|" the first round stores
    // "a" and leaves an empty text; the second stores "" and stops.
    size_t cut = text.find('|');
    names.emplace_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return names;
}

void HiddenScenesReader::Read(XmlReader& reader, HiddenScenesTable& table) {
  pugi::xml_node scenes = reader.RequiredChild(reader.doc().root(), "scenes");
  for (pugi::xml_node node : scenes.children("scene")) {
    HiddenScene scene;
    scene.storySceneId = reader.Required(node, "storySceneId");
    // Kept beside the number so that the insertion below can tell a readable id from a missing or
    // malformed one.
    auto idText = reader.Optional(node, "id");
    scene.id = reader.RequiredInt(node, "id");
    scene.idOfName = reader.RequiredInt(node, "idOfName");
    if (auto name = ContentFile::RequiredText(reader, node, "name")) {
      scene.nameOfScene = *name;
      // The level template's folder under Hidden/Levels.
      if (!ContentNames::IsSafeName(*name)) {
        reader.Fault(node, "name", "level template \"" + *name + "\" is not a plain name");
      }
    }
    scene.gameMode = reader.RequiredInt(node, "gameType");
    scene.difficulty = reader.RequiredInt(node, "difficulty");
    if (auto finish = ContentFile::RequiredText(reader, node, "finishScene")) {
      if (EqualsNoCase(*finish, "true")) {
        scene.finishScene = true;
      } else if (!EqualsNoCase(*finish, "false")) {
        reader.Fault(node, "finishScene", "\"" + *finish + "\" is neither true nor false");
      }
    }
    scene.idOfChapter = reader.RequiredInt(node, "chapterId");
    if (auto use = ContentFile::RequiredText(reader, node, "useObjects")) scene.mustHaveObject = ObjectNameList(*use);
    if (auto exclude = ContentFile::RequiredText(reader, node, "excludeObjects")) {
      scene.objectToExclude = ObjectNameList(*exclude);
    }
    // Copied out because the record is moved from in the next statement, while the message still
    // needs the id.
    int32_t id = scene.id;
    if (idText && platform::ParseInt(*idText) && !table.emplace(id, std::move(scene)).second) {
      reader.Fault(node, "id", "duplicate hidden scene id " + std::to_string(id));
    }
  }
}

}  // namespace TemplateStory
