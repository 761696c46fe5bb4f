/*
 * Drives the shared mixer by voice number and holds no playback state of its own: voice_ is the
 * number of the main clip's voice, oneShots_ lists the sounds laid over it. Play() and
 * PlayOneShot() get numbers from the mixer; Stop() and LateUpdate() hand them back to silence or
 * adjust those sounds. sentVolume_ remembers the last volume passed on, so a frame without a
 * change makes no mixer calls.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace platform {

// Voice numbers stay behind: if they were copied, stopping the copy would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

AudioSource::~AudioSource() = default;

std::string AudioSource::SourceName() const { return node() ? node()->Path() : std::string(); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + SourceName() + "' cannot play while it is disabled or hidden");
    return;
  }
  AudioMixer& mixer = Audio::mixer();
  if (voice_) mixer.Stop(voice_);
  // Cleared before the clip check, so a source without a clip does not keep the stopped voice's
  // number.
  voice_ = 0;
  if (!clip) return;
  voice_ = mixer.Play(clip, EffectiveVolume(), loop, SourceName());
  sentVolume_ = EffectiveVolume();
}

void AudioSource::Stop() {
  AudioMixer& mixer = Audio::mixer();
  if (voice_) mixer.Stop(voice_);
  voice_ = 0;
  for (const OneShot& o : oneShots_) mixer.Stop(o.voice);
  oneShots_.clear();
}

// Acts on the main voice alone; one-shots play on.
void AudioSource::Pause() {
  if (voice_) Audio::mixer().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_) Audio::mixer().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + SourceName() + "' cannot play while it is disabled or hidden");
    return;
  }
  if (!oneShot) return;
  AudioMixer& mixer = Audio::mixer();
  // Forget one-shots that are over.
  std::erase_if(oneShots_, [&](const OneShot& o) { return !mixer.IsPlaying(o.voice); });
  // The scale is stored apart from the source's volume so LateUpdate() can recombine them: scale
  // 0.5 at volume 0.8 sounds at 0.4, and at 0.2 once the volume drops to 0.4.
  if (const int v = mixer.Play(oneShot, EffectiveVolume() * volumeScale, false, SourceName()))
    oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  AudioMixer& mixer = Audio::mixer();
  if (voice_ && mixer.IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return mixer.IsPlaying(o.voice); });
}

float AudioSource::time() const { return voice_ ? static_cast<float>(Audio::mixer().Time(voice_)) : 0.0f; }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  const float v = EffectiveVolume();
  if (v == sentVolume_) return;
  sentVolume_ = v;
  AudioMixer& mixer = Audio::mixer();
  if (voice_) mixer.SetVolume(voice_, v);
  for (const OneShot& o : oneShots_) mixer.SetVolume(o.voice, v * o.scale);
}

namespace {
const bool registered = RegisterType<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("mute", &AudioSource::mute);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
  // Bound to the one-argument wrapper, so a call by name uses a volume scale of 1.
  t.Method("PlayOneShot", &AudioSource::PlayOneShotByPath);
});
}  // namespace

}  // namespace platform
