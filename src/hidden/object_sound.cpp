/*
 * Plays the audio source of its own node over and over on a timer. Awake finds the source, then
 * Start begins the timer, and each tick tests the source, its clip and the sound switch again
 * before it plays.
 */
#include "hidden/object_sound.h"

#include "hidden/sound_switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace Hidden {

namespace {
// The timer finds the method by this name, so the calls that start and cancel it and the
// registration below share one constant.
constexpr const char* kPlay = "PlayAudioAfterDelay";
}

void ObjectSound::Awake() { audioSource = node()->GetComponent<platform::AudioSource>(); }

void ObjectSound::Start() { StartInvokingPlayAudioSound(); }

void ObjectSound::StartInvokingPlayAudioSound() {
  CancelInvoke(kPlay);
  if (timeDelay <= 0) {
    platform::Log::Warning("Hidden.ObjectSound on '" + node()->Path() + "' has no delay; its sound does not repeat");
    return;
  }
  // With a timeDelay of 8 the sound plays at 8, 16 and 24 seconds.
  InvokeRepeating(kPlay, timeDelay, timeDelay);
}

void ObjectSound::StopInvokingPlayAudioSound() {
  CancelInvoke(kPlay);
  if (platform::AudioSource* source = audioSource.get(); source && source->clip) source->Stop();
}

void ObjectSound::PlayAudioAfterDelay() {
  platform::AudioSource* source = audioSource.get();
  if (source && source->clip && HiddenSoundOn()) source->Play();
}

namespace {
const bool registered =
    platform::RegisterType<ObjectSound>("Hidden.ObjectSound", [](platform::TypeBuilder<ObjectSound>& t) {
      t.Field("timeDelay", &ObjectSound::timeDelay);
      t.Method("StartInvokingPlayAudioSound", &ObjectSound::StartInvokingPlayAudioSound);
      t.Method("StopInvokingPlayAudioSound", &ObjectSound::StopInvokingPlayAudioSound);
      t.Method(kPlay, &ObjectSound::PlayAudioAfterDelay);
    });
}  // namespace

}  // namespace Hidden
