#pragma once
// A player of sounds on a node. Play() starts its clip from the beginning
// (stopping what it played before); PlayOneShot() adds a sound alongside.
// A source plays its clip when it becomes enabled on an active node if
// playOnAwake is set, and stops everything when it is disabled, its node
// hidden, or it is destroyed.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy plays nothing yet.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Screen fields.
  AudioClipPtr clip;
  float volume = 1;  // 0..1; changes reach the sounding voice in the same frame's LateUpdate
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  // Refused with a warning while the source is not active and enabled.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // The clip, or a one-shot, is sounding (a paused source is not playing).
  bool isPlaying() const;
  // Seconds into the clip played by Play().
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Entry point for calls by name: a one-shot of the clip at a content path.
  void PlayOneShotByPath(const AudioClipPtr& oneShot) { PlayOneShot(oneShot); }

 private:
  float EffectiveVolume() const { return mute ? 0.0f : volume; }
  std::string SourceName() const;
  int voice_ = 0;
  struct OneShot {
    int voice;
    float scale;  // of the source's volume
  };
  std::vector<OneShot> oneShots_;
  float sentVolume_ = -1;
};

}  // namespace platform
