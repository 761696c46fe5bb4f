/*
 * Picks the screen file and background for a story scene and registers StandIn with the screen
 * loader. Given a screen name, StandIn looks for the book's scene of that name and answers with
 * the generic screen when ScreenFor finds no file of its own. The lookups read the global story
 * book and find nothing until it is loaded.
 */
#include "story/scene_screen.h"

#include "platform/core/scene.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {

namespace {
// The initialiser is here for its effect: it registers the rule during static initialisation.
const bool standIn = platform::ScreenLoader::SetStandIn(&SceneScreen::StandIn);
}  // namespace

void SceneScreen::Open(const StoryScene& scene) { platform::SceneManager::LoadScene(scene.nameScene); }

std::string SceneScreen::ScreenFor(const StoryScene& scene) {
  // A name that is no content path has no file; the reader refuses it anyway.
  const std::string own = "Screens/" + scene.nameScene;
  if (platform::Resources::IsSafePath(own) && platform::Resources::Find(own, {".xml"})) return scene.nameScene;
  return kGenericScreen;
}

std::optional<std::string> SceneScreen::BackgroundFor(const StoryScene& scene) {
  const std::string named = GlobalVariables::projectName + "/Backgrounds";
  if (auto picture = GeneralGlobalVariables::FindSpriteInSheet(named, scene.nameScene)) return picture;
  return GeneralGlobalVariables::GetSprite(scene.thumbName);
}

const StoryScene* SceneScreen::SceneOfScreen(const std::string& screenName) {
  if (const StoryScene* scene = FindScene(screenName)) return scene;
  const auto& book = GlobalVariables::storyBook;
  // GetCurrentScene can change the cursor: a scene index of 0 is replaced by the start scene.
  return book ? book->GetCurrentScene() : nullptr;
}

// Searches all chapters in order; with duplicate names the first match wins.
const StoryScene* SceneScreen::FindScene(const std::string& name) {
  const auto& book = GlobalVariables::storyBook;
  if (!book) return nullptr;
  for (const auto& chapter : book->listChapter)
    if (chapter)
      for (const StoryScene& scene : chapter->listStoryScene)
        if (scene.nameScene == name) return &scene;
  return nullptr;
}

std::optional<std::string> SceneScreen::StandIn(const std::string& screenName) {
  const StoryScene* scene = FindScene(screenName);
  if (scene == nullptr || ScreenFor(*scene) != kGenericScreen) return std::nullopt;
  return std::string(kGenericScreen);
}

}  // namespace TemplateStory
