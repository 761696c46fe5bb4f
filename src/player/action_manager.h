#pragma once
// Runs the actions of story lines and answers by name, on "Aplikacija"
// beside the flow controller: backgrounds, sounds, actor animations,
// clothes and hair, branch and chapter records, analytics, hidden-object
// games and the screen's effects. An unknown name is logged and skipped; an
// action missing a parameter it needs, or with a number that is not one, is
// a content fault, logged and skipped.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "story/action_story.h"

namespace TemplateStory {

class ActorManager;
class StoryManager;

class ActionManager : public platform::Behaviour {
 public:
  platform::Ref<ActorManager> _actorManager;
  platform::Ref<StoryManager> _storyManager;

  void Awake() override;

  void DoAction(const ActionStory& action);
  // Every name DoAction knows, in the order of the story files' vocabulary.
  static const std::vector<std::string>& ActionNames();

  // The avatar editor from the story and back: see the source.
  void ShowEditAvatar();
  // Launches the hidden-object game of that hidden scene.
  void LoadHidden(const std::string& idOfHiddenScene);
  void StartSmsConversation(const std::string& actorConversation, const std::string& me);
  void AnimationActor(const std::string& name);
  // Leaves the screen behind the transition cover with that transition code
  // (the screen controller on "Canvas" acts on it).
  void LeaveScreen(int code);

 private:
  platform::Routine StartHiddenGame(int idOfHiddenScene);
};

}  // namespace TemplateStory
