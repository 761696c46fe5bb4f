/*
 * Reads the story book, finds the hidden scene's entry and changes it if another template is
 * wanted, then loads a persistent manager and sets it up for that scene. The first step that fails
 * returns false with its reason in `error`.
 */
#include "app/shot_level.h"

#include "hidden/hidden_object_manager.h"
#include "story/global_variables.h"

using TemplateStory::GlobalVariables;

bool PrepareShotLevel(const ShotLevel& level, platform::ScreenLoader& loader, std::string& error) {
  if (!GlobalVariables::SetStoryBook()) {
    error = GlobalVariables::ContentFaultMessage();
    return false;
  }
  auto scene = GlobalVariables::dicOfHiddenScenes.find(level.hiddenScene);
  if (scene == GlobalVariables::dicOfHiddenScenes.end()) {
    error = "there is no hidden scene " + std::to_string(level.hiddenScene);
    return false;
  }
  // `scene` points into the shared dictionary, so the change is there for later lookups. Naming
  // the scene's own template changes nothing and keeps its object lists.
  if (!level.templateName.empty() && level.templateName != scene->second.nameOfScene) {
    // The scene's object lists name objects of its own template.
    scene->second.nameOfScene = level.templateName;
    scene->second.mustHaveObject.clear();
    scene->second.objectToExclude.clear();
  }
  // The manager lives across screens, as when the story starts a level.
  if (!loader.LoadFromString(R"(<screen><instance prefab="Screens/Prefabs/Hidden/HiddenObjectManager"
                                  persistent="true"/></screen>)",
                             error, "ShotLevel"))
    return false;
  Hidden::HiddenObjectManager* manager = Hidden::HiddenObjectManager::Instance();
  if (!manager) {
    error = "the package's hidden-object manager could not be made";
    return false;
  }
  // The id is set before SetGame, so the manager is set up with this scene selected.
  GlobalVariables::idOfHiddenScene = level.hiddenScene;
  manager->SetGame();
  if (!level.templateName.empty() && manager->TemplateIndex(level.templateName) < 0) {
    error = "the level screen has no template \"" + level.templateName + "\"";
    return false;
  }
  // Comes after SetGame so that the mode asked for has the last word.
  if (level.mode) manager->gameMode = *level.mode;
  return true;
}
