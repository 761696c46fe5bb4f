/*
 * Moves the player off a story screen in two steps. Leave records the code and closes the cover,
 * and Dispatch later turns that code into a scene load, one more line on the same screen, or a
 * hand-over. Codes that wait on no cover reach Dispatch straight from Leave. The scene to load is
 * read from the shared story book, so the book has to be moved on before the load.
 */
#include "player/story_screen.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/scene.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/scene_screen.h"

namespace TemplateStory {

namespace {
constexpr const char* kCover = "Canvas/Panel/TransitionCover";

platform::Animator* CoverAnimator(const platform::Component& from) {
  return ScreenComponent<platform::Animator>(from, kCover);
}

// Without a story book or a current scene there is nothing to open, so the main menu is handed
// over instead.
void LoadCurrentScene() {
  StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
  if (scene == nullptr) {
    StoryScreen::Handover("MainMenu");
    return;
  }
  SceneScreen::Open(*scene);
}
}  // namespace

void StoryScreen::OpenCover(const platform::Component& from) {
  if (platform::Animator* cover = CoverAnimator(from)) cover->SetBool("IsOpen", true);
}

// Names the codes that stay with the story, so an unknown code counts as a hand-over, in step with
// the default case of Dispatch.
bool StoryScreen::HandsOver(int code) {
  return code != kLoadCurrentScene && code != kNextSceneAfterLevel && code != kSecondBackground;
}

void StoryScreen::Leave(const platform::Component& from, int code) {
  GlobalVariables::isNextScene = code;
  platform::Animator* cover = CoverAnimator(from);
  if (HandsOver(code) || cover == nullptr) {
    Dispatch(from, code);
    return;
  }
  cover->SetBool("IsOpen", false);
}

void StoryScreen::Dispatch(const platform::Component& from, int code) {
  // Cleared on every dispatch, so that only the map code leaves it set for the main menu.
  GeneralGlobalVariables::showMapAfterTransition = false;
  switch (code) {
    case kLoadCurrentScene: LoadCurrentScene(); return;
    case kNextSceneAfterLevel:
      // Moving the book comes first, as LoadCurrentScene opens whatever scene is current by then.
      if (GlobalVariables::storyBook) GlobalVariables::storyBook->GetNextScene();
      LoadCurrentScene();
      return;
    // The screen stays loaded for this code, so the cover that Leave closed must be opened again
    // once the background is hidden and the story has moved on.
    case kSecondBackground: {
      if (platform::Node* second = ScreenNode(from, "CanvasBack/Panel/Background/SecondBackground"))
        second->SetActive(false);
      auto* story = ScreenComponent<StoryManager>(from, "Aplikacija");
      if (story && story->_textBox) story->_textBox->Next();
      OpenCover(from);
      return;
    }
    case kEndMenu: Handover("EndMenu"); return;
    case kLevel: Handover("Level"); return;
    case kMainMenuOnMap: GeneralGlobalVariables::showMapAfterTransition = true; [[fallthrough]];
    default: Handover("MainMenu"); return;
  }
}

void StoryScreen::Handover(const std::string& screen) {
  platform::Log::Info("Hand-over: the screen \"" + screen + "\" would open now");
  platform::PlayEvents::Emit("handover", {{"screen", screen}});
}

}  // namespace TemplateStory
