#pragma once
// The receiver of the story screens' animation events: put on any animated
// node whose clips call back (the transition cover, the panel actors, the
// actor camera, the chapter card, the one-shot effects). Each event passes
// on to the flow controller, the stage or the bubble of the screen.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace TemplateStory {

class ActorManager;
class StoryManager;

class AnimationEventController : public platform::Component {
 public:
  // Looked up only on story-scene screens (not the menus, the editor or the level).
  platform::Ref<StoryManager> _storyManager;
  platform::Ref<ActorManager> _actorManager;

  void Awake() override;

  // The transition cover has closed: the screen change its code asks for.
  void GoToNextScene();
  // The end of a panel's slide in from the left: the avatar's panel takes the bubble.
  void ActorFinishLeftToRigh();
  // The end of a panel's opening: typing starts (not on the avatar's panel).
  void ActorFinishRightToLeft();
  void AnswerShow(int i);
  void SetActiveCurrentActor(int isShow);
  void SoundOn(const std::string& clip);
  void ChoiceserFinish();
  void KissAnimationFinish();
  // Half way through a camera swipe, while nothing is seen: the shown
  // puppet's holder steps in, every other one waits out of view, and the
  // bubble goes back on the text actor.
  void CameraOutActor();
  // The chapter card has been read: it goes away and the story goes on.
  void PrologFinished();
  void DisableObject();
  void ShowBlood();
  void ChoiserAnima(int) {}
  void CameraOnActor() {}
};

}  // namespace TemplateStory
