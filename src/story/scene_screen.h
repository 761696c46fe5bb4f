#pragma once
// Which screen a story scene plays on. Every story scene's screen is named
// after the scene ("scene_12"). A scene with a screen file of its own
// (Screens/<scene name>.xml) is built from it; any other scene of the book
// is built from the generic story-scene screen (Screens/GenericStoryScene),
// as the screen loader's stand-in, and keeps its own name. The generic
// screen's background is the first of:
//   1. the picture TemplateStory/Backgrounds/<scene name> (.png or .svg),
//      such as TemplateStory/Backgrounds/scene_12.png;
//   2. the scene's thumbnail (its nameOfThumb, looked up as the chapter
//      list does: TemplateStory/Thumbs/Ui_languages, then Mini_games);
//   3. none: a neutral backdrop.
#include <optional>
#include <string>

#include "story/story_scene.h"

namespace TemplateStory {

class SceneScreen {
 public:
  static constexpr const char* kGenericScreen = "GenericStoryScene";

  // Opens the scene's screen at the end of the frame: SceneManager::LoadScene
  // with the scene's name, built from its own file or the generic one.
  static void Open(const StoryScene& scene);
  // The screen file the scene's screen is built from: the scene's name when
  // it has a file, else kGenericScreen.
  static std::string ScreenFor(const StoryScene& scene);
  // The content path of the generic screen's background picture for the
  // scene; nothing means the neutral backdrop.
  static std::optional<std::string> BackgroundFor(const StoryScene& scene);
  // The scene a story screen of that name shows: the book's scene of the
  // name, else (the generic screen opened by its own name) the book's
  // current scene; null without a book.
  static const StoryScene* SceneOfScreen(const std::string& screenName);
  // The book's scene of that name ("scene_12"); null without one or a book.
  static const StoryScene* FindScene(const std::string& name);
  // The screen loader's stand-in rule: the generic screen for a scene of
  // the book that has no screen file; nothing for any other screen.
  static std::optional<std::string> StandIn(const std::string& screenName);
};

}  // namespace TemplateStory
