/*
 * Runs one shot from tap to finish. Awake finds the nodes, Start picks the animal from the static
 * animalName, and Fire starts the animations and bursts and raises isFireStarted. LateUpdate waits
 * on that flag until the first burst stops emitting, then calls MiniGameFinished, which presses
 * the story's buttons and hides the scene.
 */
#include "player/mini_game_in_scene.h"

#include "locale_sound/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/world/particle_system.h"
#include "player/log_once.h"
#include "player/scene_effect.h"

namespace TemplateStory {

using platform::Node;

std::string MiniGameInScene::animalName = "Boar";

namespace {
const bool reset = platform::AddProcessReset([] { MiniGameInScene::ResetToDefaults(); });

platform::Button* Beside(const Node& node, const char* name) {
  Node* parent = node.parent();
  Node* found = parent ? parent->Find(name) : nullptr;
  return found ? found->GetComponent<platform::Button>() : nullptr;
}

platform::ParticleSystem* ParticlesAt(Node& node, const char* path) {
  Node* found = node.Find(path);
  return found ? found->GetComponent<platform::ParticleSystem>() : nullptr;
}

// Stopping first makes a burst still running from an earlier tap begin again.
void Restart(platform::ParticleSystem& system) {
  system.emissionEnabled = true;
  system.Stop();
  system.Play();
}
}  // namespace

void MiniGameInScene::Awake() {
  btnNext = Beside(*node(), "ButtonNext");
  btnSkip = Beside(*node(), "ButtonEOL");
  boar = node()->Find("Boar");
  bear = node()->Find("Bear");
  particle1 = ParticlesAt(*node(), "Particle System");
  particle2 = ParticlesAt(*node(), "Particle System/Particle System");
  // Missing parts are reported but do not stop the scene, as later code checks each reference
  // before using it. The second burst is optional and not reported.
  if (!btnNext) LogOnce::Error("MiniGameInScene: no ButtonNext beside " + node()->Path());
  if (!boar || !bear) LogOnce::Error("MiniGameInScene: no Boar and Bear under " + node()->Path());
  if (!particle1) LogOnce::Error("MiniGameInScene: no Particle System under " + node()->Path());
}

void MiniGameInScene::Start() {
  // The name is read here and not on each shot, so animalName has to be set before Start runs; a
  // later change does not affect this node's choice.
  animal = animalName == "Boar" ? boar : bear;
  platform::Ref<Node> other = animalName == "Boar" ? bear : boar;
  if (animal) animal->SetActive(true);
  if (other) other->SetActive(false);
}

void MiniGameInScene::Fire() {
  if (!animal) return;
  if (auto* hit = animal->GetComponent<platform::Animator>()) hit->SetTrigger("isKilled");
  if (auto* own = node()->GetComponent<platform::Animator>()) own->SetTrigger("isStoped");
  for (platform::ParticleSystem* system : {particle1.get(), particle2.get()})
    if (system) Restart(*system);
  // Only the tap that begins a shot sends the start signal. More taps before the burst ends replay
  // the animation, bursts and sound, but the start stays paired with the single end signal from
  // LateUpdate.
  if (!isFireStarted && particle1) SceneEffect::Tell(*particle1->node(), true);
  isFireStarted = true;
  SoundManager::SoundAction(animal.get() == boar.get() ? "FireArrow" : "FireBall");
}

void MiniGameInScene::LateUpdate() {
  // Without a first burst there is nothing to wait for, and the shot ends at the next LateUpdate.
  if (!isFireStarted || (particle1 && particle1->isEmitting())) return;
  // Cleared before finishing, so that one shot moves the story on once.
  isFireStarted = false;
  if (particle1) SceneEffect::Tell(*particle1->node(), false);
  MiniGameFinished();
}

void MiniGameInScene::MiniGameFinished() {
  if (btnSkip && btnSkip->node()->activeInHierarchy()) btnSkip->Press();
  if (btnNext) btnNext->Press();
  SceneEffect::Set(*node(), false);
}

namespace {
const bool registered =
    platform::RegisterType<MiniGameInScene>("TemplateStory.MiniGameInScene", [](platform::TypeBuilder<MiniGameInScene>& t) {
      t.Method("Fire", &MiniGameInScene::Fire);
      t.Method("MiniGameFinished", &MiniGameInScene::MiniGameFinished);
    });
}  // namespace

}  // namespace TemplateStory
