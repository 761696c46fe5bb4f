#pragma once
// A repeating background or idle sound of a level: the sound source on its
// own node plays every timeDelay seconds, the first time timeDelay after it
// is created, while the hidden game's sound is on. The level's music switch
// stops and restarts the repetition.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class AudioSource;
}

namespace Hidden {

class ObjectSound : public platform::Behaviour {
 public:
  platform::Ref<platform::AudioSource> audioSource;
  float timeDelay = 0;

  // Starts the repetition again (a running one is replaced). A delay of 0 or
  // less does not repeat (logged).
  void StartInvokingPlayAudioSound();
  // Stops the repetition, and the source when it has a clip.
  void StopInvokingPlayAudioSound();
  // Plays the source when there is one, it has a clip and sound is on.
  void PlayAudioAfterDelay();

  void Awake() override;
  void Start() override;
};

}  // namespace Hidden
