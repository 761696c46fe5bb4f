#pragma once
// Where sounds play. The program picks a mixer once at start with
// Audio::Init: SDL_mixer on the sound device, or the null mixer, which plays
// nothing, keeps time on the frame clock and records every play and stop
// (headless runs and tests). Audio sources talk to Audio::mixer().
//
// Voices are numbered from 1 and never reused, so a stale number is simply
// not playing.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  // Starts a clip on a new voice; `source` names the player (a node path)
  // for the record. Returns the voice, or 0 when it cannot play.
  virtual int Play(const AudioClipPtr& clip, float volume, bool loop, const std::string& source) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Sounding now (not paused, not ended, not stopped).
  virtual bool IsPlaying(int voice) const = 0;
  virtual bool IsPaused(int voice) const = 0;
  // Seconds into the clip (wrapping when looping); 0 once ended or stopped.
  virtual double Time(int voice) const = 0;
  // True for a mixer that makes sound.
  virtual bool real() const = 0;
};

// One entry of the null mixer's record.
struct AudioEvent {
  enum class Kind { Play, Stop, Pause, Resume };
  Kind kind = Kind::Play;
  std::string clip;    // the clip's name ("Correct")
  std::string source;  // the player's node path
  double time = 0;     // unscaled frame time when it happened
  float volume = 1;
  bool loop = false;
};

class NullMixer : public AudioMixer {
 public:
  int Play(const AudioClipPtr& clip, float volume, bool loop, const std::string& source) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  bool IsPaused(int voice) const override;
  double Time(int voice) const override;
  bool real() const override { return false; }

  const std::vector<AudioEvent>& record() const { return record_; }
  void ClearRecord() { record_.clear(); }
  // How many times a clip of this name was started.
  int PlayCount(const std::string& clipName) const;
  // Names of the clips sounding now.
  std::vector<std::string> Playing() const;

 private:
  struct Voice {
    int id;
    AudioClipPtr clip;
    std::string source;
    float volume;
    bool loop;
    double start;         // frame time it started
    double pausedAt = 0;  // frame time of the pause, while paused
    double pausedFor = 0; // time spent paused before
    bool paused = false;
    bool stopped = false;
  };
  const Voice* Find(int voice) const;
  Voice* Find(int voice);
  double Elapsed(const Voice& v) const;
  bool Ended(const Voice& v) const;
  void Log(AudioEvent::Kind kind, const Voice& v);
  std::vector<Voice> voices_;
  std::vector<AudioEvent> record_;
};

class Audio {
 public:
  // Chooses the mixer for the program: real opens the sound device through
  // SDL_mixer and falls back, with a warning, to the null mixer when there
  // is none; false installs the null mixer. Calling it again replaces the
  // mixer (every sound stops).
  static void Init(bool real);
  // Closes the mixer and the sound device.
  static void Shutdown();
  // The mixer in use; the null mixer when Init was not called.
  static AudioMixer& mixer();
  // The null mixer when it is the one in use, else null.
  static NullMixer* nullMixer();
  // A new voice number (mixers share one sequence).
  static int NextVoice();
};

// The SDL_mixer backend; null with an error text when the device cannot be opened.
std::unique_ptr<AudioMixer> OpenSdlMixer(std::string& error);

}  // namespace platform
