#pragma once
// The shooting mini scene of a story screen ("Canvas/Panel/Talk/MiniGame"):
// the story shows it with the animal the MiniGame action named ("Boar", any
// other name the bear); the player's tap fires, the animal falls, both
// particle bursts play, and once the first burst is over the story goes on
// (the Next button beside the scene is pressed) and the scene hides itself.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class ParticleSystem;
}  // namespace platform

namespace TemplateStory {

class MiniGameInScene : public platform::Behaviour {
 public:
  // The animal of the next mini scene shown; set by StoryManager.MiniGame.
  static std::string animalName;

  platform::Ref<platform::Button> btnNext;   // "ButtonNext" beside the node
  platform::Ref<platform::Button> btnSkip;   // "ButtonEOL" beside the node
  platform::Ref<platform::Node> boar;        // the child "Boar"
  platform::Ref<platform::Node> bear;        // the child "Bear"
  platform::Ref<platform::Node> animal;      // the one chosen, when first shown
  platform::Ref<platform::ParticleSystem> particle1;  // "Particle System"
  platform::Ref<platform::ParticleSystem> particle2;  // "Particle System/Particle System"
  bool isFireStarted = false;

  void Awake() override;
  // The first time the node shows: the animal is chosen, the other hidden.
  void Start() override;
  // The player's tap: the animal is hit and the bursts (re)start with the
  // sound of the shot ("FireArrow" at the boar, "FireBall" at the bear).
  // Without a chosen animal nothing happens.
  void Fire();
  // Once the first burst has stopped emitting, MiniGameFinished.
  void LateUpdate() override;
  // The story goes on and the scene hides itself. A line still typing is
  // shown whole first, so the press reaches the Next button.
  void MiniGameFinished();

  // Back to the start of the game (a new run, a test).
  static void ResetToDefaults() { animalName = "Boar"; }
};

}  // namespace TemplateStory
