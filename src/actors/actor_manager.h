#pragma once
// The stage of a story scene, on "Aplikacija": it knows every actor the
// scene can show (a puppet "Actors/<name>/<name>" or a panel
// "Canvas/Panel/Talk/Actor_<name>"), shows the speaker of each line with its
// emotion and talk, swings the actor camera between puppets, writes the
// speaker's name label, and carries the stage effects that story actions
// ask for: background position, clock, calendar, phone and message
// animations, kiss and flower animations, the avatar's bow, a helmet, and
// clothes and hair changes.
#include <map>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "story/line.h"

namespace platform {
class Animator;
}
class MenuManager;

namespace TemplateStory {

class ActorControl;
class StoryManager;

class ActorManager : public platform::Behaviour {
 public:
  std::map<std::string, platform::Ref<platform::Node>> dicActors;  // actor name -> panel or puppet
  std::string currentActor = "none";
  std::string lastShowActor = "none";
  platform::Ref<platform::Animator> anim_backgound;  // "CanvasBack/Panel/Background"
  platform::Ref<platform::Node> actorCamera;          // "Actor Camera"
  platform::Ref<MenuManager> _menuManager;
  platform::Ref<StoryManager> _storyManager;
  int animaH = 0, animaMin = 0;     // the running clock animation
  std::string actor = "none";       // a pending kiss animation
  std::string animMode = "none";

  // Finds its partners; the camera starts as if no puppet were shown.
  void Awake() override;
  // Collects the actors, closes them all, parks the puppets, puts the bubble
  // on the text actor and dresses the avatar.
  void Start() override;

  // Shows the line's actor with its emotion, and a puppet talks unless the
  // line is a thought. An actor the stage lacks is logged; the line still
  // shows, in the bubble where it is.
  void SetActor(const Line& line);
  // Shows one actor and closes the others ("none" closes all).
  void ShowActor(const std::string& name);
  void CloseAll() { ShowActor("none"); }
  void CurrentActorStopTalk();
  platform::Node* GetActor(const std::string& name) const;
  platform::Node* GetCurrentActor() const { return GetActor(currentActor); }
  platform::Node* GetActorForTextBox();

  // Slides the background to the position named by the tag of "CanvasBack".
  void BackgroundSet(const std::string& name);
  // Slides the current actor's holder by pomeraj stage units in 0.4 s, and back.
  void MoveActor(float pomeraj);
  void ResetLocalPosition();

  // Only the avatar changes clothes; "Editor" is the outfit chosen in the avatar editor.
  void ChangeClothes(const std::string& typeClothe, const std::string& actorName);
  // Any puppet's hair, by HairType name; the avatar's hairstyle is saved either way.
  void ChangeHairStyle(const std::string& typeHair, const std::string& actorName);

  void AnimationActorCurrActor();
  void AnimationActor(platform::Node* currActor);
  void AnimationActorStop(platform::Node* currActor);
  void ShowCalendar(int num);
  void ClockSet(int h, int min);
  void AnimationClock(bool onOff);
  void FinishAnimationClock();
  void KissAnimation(const std::string& actorName, const std::string& mode);
  void KissAnimation();
  void CheckFinishChoiceser();
  void FlowerAnimation(const std::string& actorName, const std::string& mode);
  void ShowCurrentActor(bool isShow);
  void SetBowMe(const std::string& active);
  void SetHelmetHiro(const std::string& active);
  void SetStartActorText();
  void SetStartActorMe();

  // Screen bindings take one text: "Actor_Mode".
  void KissAnimationBinding(const std::string& actorAndMode);
  void FlowerAnimationBinding(const std::string& actorAndMode);

  static constexpr double kSlideSeconds = 0.4;

 private:
  bool IsPuppet(const std::string& name) const;
  ActorControl* Puppet(const std::string& name) const;
  void SetActorTextAlpha(float alpha);
  void MoveCamera(bool left);
  void FinishBubble();
  void UpdateNameLabel();
  platform::Routine Slide(platform::Ref<platform::Node> holder, float toX, bool relative);
  platform::Routine RunClock();
  platform::Node* Stage(const std::string& path) const;
};

}  // namespace TemplateStory
