/*
 * Gives animations a set of argument-free methods, registered by name, that act on the interface
 * piece above this node or play a sound. The moving and removing methods go through ParentOf,
 * which finds the piece or logs why nothing happens. The sound methods look up the sound manager
 * at each call and stay silent without one. No state is kept between calls.
 */
#include "hidden_modes/animation_events.h"

#include "hidden_modes/hidden_sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace Hidden {

namespace {

// Returns null when there is no parent, and the callers then do nothing. The method's name goes
// into the warning so that the log tells which key frame failed; a component without a node gives
// null with no warning.
platform::Node* ParentOf(const platform::Component& component, const char* method) {
  platform::Node* parent = component.node() ? component.node()->parent() : nullptr;
  if (!parent && component.node())
    platform::Log::Warning("Hidden.AnimationEvents." + std::string(method) + " on '" + component.node()->Path() +
                           "': the node has no parent to move");
  return parent;
}

// The manager's method is a template argument, so each sound method below is a single call and the
// null test stands in one place.
template <void (SoundManager::*play)()>
void Play() {
  if (SoundManager* sounds = SoundManager::Instance()) (sounds->*play)();
}

}  // namespace

void AnimationEvents::MissAndHitEndAnimationTransformPosition() {
  if (platform::Node* parent = ParentOf(*this, "MissAndHitEndAnimationTransformPosition")) {
    parent->rect.anchoredPosition = {kParkedX, 0};
    parent->SetActive(false);
  }
}

// Unlike the hit and miss markers, the hint's parent stays active and is only moved away.
void AnimationEvents::HintAnimationTransformPosition() {
  if (platform::Node* parent = ParentOf(*this, "HintAnimationTransformPosition"))
    parent->rect.anchoredPosition = {kParkedX, 0};
}

void AnimationEvents::DestroyParrent() {
  if (platform::Node* parent = ParentOf(*this, "DestroyParrent")) platform::Destroy(parent);
}

void AnimationEvents::PlayCountDownSound() { Play<&SoundManager::Play_ReadyGoCountdown>(); }
void AnimationEvents::PlayLoadingArriveSound() { Play<&SoundManager::Play_LoadingScreenArrive>(); }
void AnimationEvents::PlayLoadingScreenDepartSound() { Play<&SoundManager::Play_LoadingScreenDepart>(); }
void AnimationEvents::PlayLogoEyeSound() { Play<&SoundManager::Play_ButtonEyeBlink>(); }

void AnimationEvents::PlaySound() {
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->Play_Sound(node()->GetComponent<platform::AudioSource>());
}

namespace {
// These strings are the names the methods are called by, so a changed spelling, "DestroyParrent"
// included, breaks whatever uses the old one.
const bool registered =
    platform::RegisterType<AnimationEvents>("Hidden.AnimationEvents", [](platform::TypeBuilder<AnimationEvents>& t) {
      t.Method("MissAndHitEndAnimationTransformPosition", &AnimationEvents::MissAndHitEndAnimationTransformPosition);
      t.Method("HintAnimationTransformPosition", &AnimationEvents::HintAnimationTransformPosition);
      t.Method("DestroyParrent", &AnimationEvents::DestroyParrent);
      t.Method("PlayCountDownSound", &AnimationEvents::PlayCountDownSound);
      t.Method("PlayLoadingArriveSound", &AnimationEvents::PlayLoadingArriveSound);
      t.Method("PlayLoadingScreenDepartSound", &AnimationEvents::PlayLoadingScreenDepartSound);
      t.Method("PlayLogoEyeSound", &AnimationEvents::PlayLogoEyeSound);
      t.Method("PlaySound", &AnimationEvents::PlaySound);
    });
}  // namespace

}  // namespace Hidden
