/*
 * Compares the hidden-scene records with the level templates that the manager prefab refers to.
 * ManagerTemplates first builds the templates and reduces each to its objects' names and two
 * marks. The check then reads all records before judging any, since what a scene leaves out
 * depends on other records of its story scene. Two readers over one document keep faults and
 * warnings apart until they are copied into the result.
 */
#include "app/hidden_scene_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "platform/core/node.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "story/hidden_scenes_reader.h"
#include "story/parser.h"

namespace {

using platform::ContentError;
using platform::Node;
using platform::XmlReader;

constexpr const char* kManagerPrefab = "Screens/Prefabs/Hidden/HiddenObjectManager";
constexpr int kDifficultyAfterThreeStars = 3;

struct TemplateObject {
  bool picture = false;
  bool silhouette = false;
};

using Template = std::map<std::string, TemplateObject>;  // objects by name

// The templates the manager plays, by name (the last of a name wins, as in
// the level selection); one that cannot be built is a fault in unbuilt.
std::map<std::string, Template> ManagerTemplates(platform::ScreenLoader& loader, const Hidden::HiddenObjectManager*& manager,
                                                std::vector<ContentError>& unbuilt) {
  std::map<std::string, Template> templates;
  std::string error;
  const Node* prefab = loader.Prefab(kManagerPrefab, error);
  manager = prefab ? prefab->GetComponentInChildren<Hidden::HiddenObjectManager>(true) : nullptr;
  // A null manager tells the caller to give up with an empty result; an empty template list alone
  // does not.
  if (!manager) return templates;
  for (const auto& ref : manager->levelTemplates) {
    // The manager builds a template only when a level needs it: here each one is.
    const Node* level = ref.get();
    // A template that did not come out is reported only when its reference carries a fault text;
    // otherwise it is passed over.
    if (!level) {
      if (!ref.fault().empty())
        unbuilt.push_back({std::string(kManagerPrefab) + ".xml", 0, "", "levelTemplates",
                           "level template " + ref.prefabPath() + " cannot be built: " + ref.fault()});
      continue;
    }
    // A template without an ObjectsHolder is still listed, with no objects, so scenes that name it
    // are judged against an empty list.
    Template objects;
    if (const Node* holder = level->Find("ObjectsHolder"))
      holder->ForEachChild([&](Node& child) {
        const auto* props = child.GetComponent<Hidden::ObjectProperties>();
        // An object without ObjectProperties is kept with both marks false: useObjects may still
        // name it, and the modes that take every object count it.
        objects[child.name()] = {props && props->objectSprite, props && props->isSilhouette};
      });
    templates[level->name()] = std::move(objects);
  }
  return templates;
}

std::string Join(const std::map<std::string, Template>& templates) {
  std::string names;
  for (const auto& [name, objects] : templates) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// Objects a mode can offer: pictures in the picture mode, pictures marked
// for it in the silhouette mode, every object otherwise.
bool Offerable(int mode, const TemplateObject& o) {
  if (mode == 2) return o.picture;
  if (mode == 3) return o.picture && o.silhouette;
  return true;
}

struct SceneRecord {
  pugi::xml_node node;
  std::string storyScene;
  int id = 0;
  std::vector<std::string> exclude;
};

}  // namespace

HiddenSceneCheck CheckHiddenScenesAgainstLevels() {
  HiddenSceneCheck check;
  const std::string path = TemplateStory::Parser::HiddenScenesPath();
  auto text = platform::Resources::LoadText(path);
  if (!text) return check;
  std::string error;
  auto doc = platform::XmlDocument::Parse(*text, path + ".xml", error);
  if (!doc) return check;
  // The manager pointer leads into a prefab that this loader supplied, so keep the loader in scope
  // for as long as the manager is used.
  platform::ScreenLoader loader;
  const Hidden::HiddenObjectManager* manager = nullptr;
  std::vector<ContentError> unbuilt;
  const std::map<std::string, Template> templates = ManagerTemplates(loader, manager, unbuilt);
  if (!manager) return check;

  XmlReader fault(doc), warn(doc);
  std::vector<SceneRecord> records;
  for (pugi::xml_node scene : doc->root().child("scenes").children("scene")) {
    // A missing or unreadable id becomes 0, and a missing storySceneId an empty string, so records
    // without one are grouped together below.
    SceneRecord r{scene, fault.Optional(scene, "storySceneId").value_or(""),
                  platform::ParseInt(fault.Optional(scene, "id").value_or("")).value_or(0),
                  TemplateStory::HiddenScenesReader::ObjectNameList(fault.Optional(scene, "excludeObjects").value_or(""))};
    records.push_back(std::move(r));
  }

  for (const SceneRecord& record : records) {
    pugi::xml_node scene = record.node;
    const std::string name = fault.Optional(scene, "name").value_or("");
    const std::optional<int> mode = platform::ParseInt(fault.Optional(scene, "gameType").value_or(""));
    const std::optional<int> difficulty = platform::ParseInt(fault.Optional(scene, "difficulty").value_or(""));
    // A missing or non-numeric value leaves the optional empty: this range test is passed over,
    // and without a mode the object count at the end is skipped too.
    if (mode && (*mode < 0 || *mode >= Hidden::HiddenObjectManager::kModeCount))
      fault.Fault(scene, "gameType", "game mode " + std::to_string(*mode) + " is not one of the modes 0 to 9");
    if (difficulty && (*difficulty < 0 || *difficulty > kDifficultyAfterThreeStars))
      fault.Fault(scene, "difficulty", "difficulty " + std::to_string(*difficulty) + " is not one of 0 to 3");

    auto level = templates.find(name);
    if (level == templates.end()) {
      // A missing objects.json is reported with the story's files.
      if (!name.empty() && platform::Resources::Find("Hidden/Levels/" + name + "/objects", {".json"}))
        fault.Fault(scene, "name",
                    "level template \"" + name + "\" is not one the level screen plays (" + kManagerPrefab +
                        " has " + Join(templates) + "): run tools/levels/make_level_prefabs.py and list it there");
      continue;
    }
    const Template& objects = level->second;
    for (const std::string& object :
         TemplateStory::HiddenScenesReader::ObjectNameList(fault.Optional(scene, "useObjects").value_or("")))
      if (!objects.count(object))
        fault.Fault(scene, "useObjects", "level template \"" + name + "\" has no object \"" + object + "\"");
    // Leaving out what this template lacks is harmless (a variant without the
    // object); a name no template has is a slip of the pen.
    for (const std::string& object : record.exclude)
      if (!std::any_of(templates.begin(), templates.end(), [&](const auto& t) { return t.second.count(object) > 0; }))
        fault.Fault(scene, "excludeObjects", "no level template has an object \"" + object + "\"");

    // After three stars a scene is played at difficulty 3, without what
    // the earlier levels of its story scene left out.
    if (!mode || *mode < 0 || *mode > 7 || *mode == 6) continue;
    // Modes 0 to 5 and 7 get this far. The number is asked for at difficulty 3, whatever
    // difficulty the scene itself states.
    const int needed = manager->NumberOfHiddenObjects(*mode, kDifficultyAfterThreeStars);
    std::set<std::string> excluded;
    // Exclusions add up by id within a story scene, whatever the order in the file: with ids 1, 2
    // and 3, record 2 loses what 1 and 2 leave out but not what 3 does. Mode 1 keeps the set
    // empty, so nothing is taken away there.
    if (*mode != 1)
      for (const SceneRecord& earlier : records)
        if (earlier.storyScene == record.storyScene && earlier.id <= record.id)
          excluded.insert(earlier.exclude.begin(), earlier.exclude.end());
    // The map is keyed by name, so objects sharing a name count once. A template of 12 with 3 of
    // them excluded offers 9 in a mode that takes every object; if 10 are needed, the scene gets a
    // warning.
    const int offerable = static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](const auto& o) {
      return Offerable(*mode, o.second) && !excluded.count(o.first);
    }));
    if (offerable < needed)
      warn.Fault(scene, "name",
                 "level template \"" + name + "\" has " + std::to_string(offerable) + " objects game mode " +
                     std::to_string(*mode) + " can offer here, and " + std::to_string(needed) +
                     " are asked for after three stars: the level cannot be played then");
  }
  // Scene faults come first; the template faults follow, gathered apart because they concern the
  // manager prefab and not this document.
  check.faults = fault.errors();
  check.faults.insert(check.faults.end(), unbuilt.begin(), unbuilt.end());
  check.warnings = warn.errors();
  return check;
}
