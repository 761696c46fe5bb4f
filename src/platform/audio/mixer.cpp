/*
 * Simulates playback without sound and holds the one mixer the program shares. The null mixer does
 * no work per frame: Play() stores a voice with its start time, and later queries work out from
 * the frame clock whether it has ended and how far it got. Stop() and SetPaused() add to the
 * record only when they change a voice that has not ended, and a clip that runs out by itself adds
 * nothing.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"

namespace platform {
namespace {

double Now() { return Runtime::Current() ? Time::unscaledTime() : 0.0; }

// A function-local static is built on first use, so the mixer can be asked for during static
// initialisation too.
std::unique_ptr<AudioMixer>& Installed() {
  static std::unique_ptr<AudioMixer> mixer;
  return mixer;
}

}  // namespace

// ---- Null mixer ----

const NullMixer::Voice* NullMixer::Find(int voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

NullMixer::Voice* NullMixer::Find(int voice) {
  return const_cast<Voice*>(static_cast<const NullMixer*>(this)->Find(voice));
}

// Time spent paused is taken out: started at 10, paused at 12 and resumed at 15, a voice has
// played 16 - 10 - 3 = 3 seconds at 16. While paused it stays at 2.
double NullMixer::Elapsed(const Voice& v) const { return (v.paused ? v.pausedAt : Now()) - v.start - v.pausedFor; }

bool NullMixer::Ended(const Voice& v) const {
  // A looping voice ends only by Stop(). The small margin keeps rounding from holding a finished
  // clip open for another frame.
  return v.stopped || (!v.loop && Elapsed(v) + 1e-9 >= v.clip->length());
}

void NullMixer::Log(AudioEvent::Kind kind, const Voice& v) {
  record_.push_back({kind, v.clip->name(), v.source, Now(), v.volume, v.loop});
}

int NullMixer::Play(const AudioClipPtr& clip, float volume, bool loop, const std::string& source) {
  if (!clip) return 0;
  // Forget voices that are over, so a long run does not pile them up.
  if (voices_.size() > 256) std::erase_if(voices_, [this](const Voice& v) { return Ended(v); });
  Voice v{Audio::NextVoice(), clip, source, volume, loop, Now()};
  voices_.push_back(v);
  Log(AudioEvent::Kind::Play, v);
  return v.id;
}

void NullMixer::Stop(int voice) {
  Voice* v = Find(voice);
  if (!v || Ended(*v)) return;
  v->stopped = true;
  Log(AudioEvent::Kind::Stop, *v);
}

void NullMixer::SetPaused(int voice, bool paused) {
  Voice* v = Find(voice);
  // A repeated pause must not move pausedAt, or the time already spent paused would count as
  // played.
  if (!v || Ended(*v) || v->paused == paused) return;
  if (paused) {
    v->pausedAt = Now();
  } else {
    v->pausedFor += Now() - v->pausedAt;
  }
  v->paused = paused;
  Log(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, *v);
}

void NullMixer::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullMixer::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused && !Ended(*v);
}

bool NullMixer::IsPaused(int voice) const {
  const Voice* v = Find(voice);
  return v && v->paused && !Ended(*v);
}

double NullMixer::Time(int voice) const {
  const Voice* v = Find(voice);
  if (!v || Ended(*v)) return 0;
  const double t = Elapsed(*v);
  const double len = v->clip->length();
  // A 2 second loop is at 1 after 5 seconds; the length test avoids fmod by zero, which gives NaN.
  return v->loop && len > 0 ? std::fmod(t, len) : t;
}

int NullMixer::PlayCount(const std::string& clipName) const {
  return static_cast<int>(std::count_if(record_.begin(), record_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Play && e.clip == clipName;
  }));
}

std::vector<std::string> NullMixer::Playing() const {
  std::vector<std::string> out;
  for (const Voice& v : voices_)
    if (!v.paused && !Ended(v)) out.push_back(v.clip->name());
  return out;
}

// ---- Choosing the mixer ----

void Audio::Init(bool real) {
  // The old mixer goes first, so an open sound device is closed before it is opened again.
  Installed().reset();
  if (real) {
    std::string error;
    if (auto sdl = OpenSdlMixer(error)) {
      Installed() = std::move(sdl);
      return;
    }
    Log::Warning("No sound: " + error + "; sounds play silently");
  }
  Installed() = std::make_unique<NullMixer>();
}

void Audio::Shutdown() { Installed().reset(); }

AudioMixer& Audio::mixer() {
  if (!Installed()) Installed() = std::make_unique<NullMixer>();
  return *Installed();
}

NullMixer* Audio::nullMixer() { return dynamic_cast<NullMixer*>(&mixer()); }

int Audio::NextVoice() {
  // Incremented before use, which leaves 0 free to mean no voice.
  static int next = 0;
  return ++next;
}

}  // namespace platform
