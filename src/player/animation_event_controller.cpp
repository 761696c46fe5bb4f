/*
 * Receives callbacks from animation clips and passes them to the story manager, the stage, the
 * text bubble or the screen controller. Awake looks up the two managers once, except on four
 * screens where their references stay empty; handlers that need them then do nothing. The same
 * component sits on differently named nodes, so the panel handlers decide by the node's own name.
 * The registration at the end ties each method to the string it is called by.
 */
#include "player/animation_event_controller.h"

#include <string>

#include "actors/actor_manager.h"
#include "locale_sound/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "player/scene_effect.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/log_once.h"
#include "player/text_box.h"
#include "shell/scena_controler.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::Log;
using platform::Node;

namespace {
// The bubble belongs to the story manager, so this is null whenever the manager was not found or
// holds none; callers test it.
TextBox* Bubble(const platform::Ref<StoryManager>& story) { return story ? story->_textBox.get() : nullptr; }
}  // namespace

void AnimationEventController::Awake() {
  const std::string screen = node()->scene() ? node()->scene()->name() : "";
  // A node without a scene has an empty screen name, which matches none of these, so the lookup
  // still runs.
  if (screen == "MainMenu" || screen == "EndMenu" || screen == "EditorCharacter" || screen == "Level") return;
  _storyManager = ScreenComponent<StoryManager>(*this, "Aplikacija");
  _actorManager = ScreenComponent<ActorManager>(*this, "Aplikacija");
}

void AnimationEventController::GoToNextScene() {
  // The destination comes from a global, not from the event, so it must be set before the cover
  // finishes closing.
  if (auto* scena = ScreenComponent<ScenaControler>(*this, "Canvas"))
    scena->DoTransition(GlobalVariables::isNextScene);
  else
    LogOnce::Error("GoToNextScene: no ScenaControler on Canvas; the screen stays");
}

// The mirror of ActorFinishRightToLeft: here only Actor_Me acts, by taking the bubble, and other
// panels just log. Choiceser is passed over by both.
void AnimationEventController::ActorFinishLeftToRigh() {
  const std::string& name = node()->name();
  if (name == "Choiceser") return;
  if (name != "Actor_Me") {
    Log::Info("-+-" + name + " izlazi sa scene");
    return;
  }
  if (TextBox* box = Bubble(_storyManager)) box->SetPosition(node());
}

// Here Actor_Me only logs, and any other panel tells the bubble its opening has finished.
void AnimationEventController::ActorFinishRightToLeft() {
  const std::string& name = node()->name();
  if (name == "Choiceser") return;
  if (name == "Actor_Me") {
    Log::Info("-+-" + name + " izlazi sa scene");
    return;
  }
  if (TextBox* box = Bubble(_storyManager)) box->AnimScaleFinish();
}

void AnimationEventController::AnswerShow(int i) {
  if (_storyManager) _storyManager->AnswerAnimation(i);
}

void AnimationEventController::SetActiveCurrentActor(int isShow) {
  // Only 1 shows the actor; 0, 2 or -1 hides it.
  if (_actorManager) _actorManager->ShowCurrentActor(isShow == 1);
}

void AnimationEventController::SoundOn(const std::string& clip) { SoundManager::SoundAction(clip); }

void AnimationEventController::ChoiceserFinish() {
  if (_actorManager) _actorManager->CheckFinishChoiceser();
}

void AnimationEventController::KissAnimationFinish() {
  if (TextBox* box = Bubble(_storyManager)) box->Next();
}

void AnimationEventController::CameraOutActor() {
  Node* actors = ScreenNode(*this, "Actors");
  if (actors == nullptr) return;
  Node* shown = nullptr;
  for (int i = 0; i < actors->childCount(); ++i) {
    Node* holder = actors->child(i);
    // All holders move out first and the match is brought back after the loop, so the puppet shown
    // before cannot stay in view. If names repeat, the last one is shown.
    holder->localPosition = {0, 50, 0};
    if (holder->name() == GlobalVariables::actorToShow) shown = holder;
  }
  // With no match the holders all stay out at y 50 and the bubble is left where it was.
  if (shown == nullptr) return;
  shown->localPosition = {0, 0, 0};
  Node* text = ScreenNode(*this, "Canvas/Panel/Talk/Actor_Text");
  if (text == nullptr) return;
  if (TextBox* box = Bubble(_storyManager)) box->SetPosition(text);
  if (auto* group = text->GetComponent<platform::CanvasGroup>()) {
    // Set together, since a group that is opaque but blocks no raycasts would be seen and yet let
    // presses through.
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
  }
}

void AnimationEventController::PrologFinished() {
  // Both nodes go off before Next is pressed, so the following line does not start under the card.
  // A missing one is skipped and the press still happens.
  for (const char* path : {"Canvas/Panel/Talk/BackgroundProlog", "Canvas/Panel/Talk/ChapterName"})
    if (Node* n = ScreenNode(*this, path)) n->SetActive(false);
  if (auto* next = ScreenComponent<platform::Button>(*this, "Canvas/Panel/Talk/ButtonNext")) next->Press();
}

void AnimationEventController::DisableObject() { SceneEffect::Set(*node(), false); }

void AnimationEventController::ShowBlood() {
  // Our story screens instance the scene prefab as "Canvas" itself.
  Node* blood = ScreenNode(*this, "ScenePrefab/Canvas/Blood");
  // The nested path is tried first; this one serves screens where Canvas is at the top.
  if (blood == nullptr) blood = ScreenNode(*this, "Canvas/Blood");
  if (blood)
    SceneEffect::Set(*blood, true);
  else
    LogOnce::Error("ShowBlood: no node ScenePrefab/Canvas/Blood or Canvas/Blood");
}

namespace {
const bool registered = platform::RegisterType<AnimationEventController>(
    "TemplateStory.AnimationEventController", [](platform::TypeBuilder<AnimationEventController>& t) {
      // Clips find a method by this string, so its spelling must stay as it is,
      // ActorFinishLeftToRigh included, even if the C++ method is renamed.
      t.Method("GoToNextScene", &AnimationEventController::GoToNextScene);
      t.Method("ActorFinishLeftToRigh", &AnimationEventController::ActorFinishLeftToRigh);
      t.Method("ActorFinishRightToLeft", &AnimationEventController::ActorFinishRightToLeft);
      t.Method<void, int>("AnswerShow", &AnimationEventController::AnswerShow);
      t.Method<void, int>("SetActiveCurrentActor", &AnimationEventController::SetActiveCurrentActor);
      t.Method<void, const std::string&>("SoundOn", &AnimationEventController::SoundOn);
      t.Method("ChoiceserFinish", &AnimationEventController::ChoiceserFinish);
      t.Method("KissAnimationFinish", &AnimationEventController::KissAnimationFinish);
      t.Method("CameraOutActor", &AnimationEventController::CameraOutActor);
      t.Method("PrologFinished", &AnimationEventController::PrologFinished);
      t.Method("DisableObject", &AnimationEventController::DisableObject);
      t.Method("ShowBlood", &AnimationEventController::ShowBlood);
      // This and CameraOnActor have empty bodies; registering them lets events with those names
      // resolve.
      t.Method<void, int>("ChoiserAnima", &AnimationEventController::ChoiserAnima);
      t.Method("CameraOnActor", &AnimationEventController::CameraOnActor);
    });
}  // namespace

}  // namespace TemplateStory
