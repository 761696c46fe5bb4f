// The sound device through SDL_mixer: every voice is a mixer channel
// playing a decoded chunk. Chunks are decoded on first play and kept until
// the mixer closes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace platform {
namespace {

class SdlMixer : public AudioMixer {
 public:
  ~SdlMixer() override {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const AudioClipPtr& clip, float volume, bool loop, const std::string&) override {
    if (!clip) return 0;
    Mix_Chunk* chunk = Chunk(*clip);
    if (!chunk) return 0;
    // Voices that ended are dropped here, where sounds start anyway.
    if (voices_.size() > 64)
      std::erase_if(voices_, [this](const auto& e) {
        return owners_[e.second.channel] != e.first || !Mix_Playing(e.second.channel);
      });
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && channels_ < 256) {
      // Every channel is busy: open more rather than drop the sound.
      channels_ *= 2;
      Mix_AllocateChannels(channels_);
      owners_.resize(channels_, 0);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
      Log::Warning("Sound \"" + clip->name() + "\" not played: " + Mix_GetError());
      return 0;
    }
    Mix_Volume(channel, ToMixVolume(volume));
    const int id = Audio::NextVoice();
    owners_[channel] = id;
    voices_[id] = {channel, clip->length(), loop, SDL_GetTicks64(), 0, 0, false};
    return id;
  }

  void Stop(int voice) override {
    if (Voice* v = Live(voice)) {
      Mix_HaltChannel(v->channel);
      owners_[v->channel] = 0;
      voices_.erase(voice);
    }
  }

  void SetPaused(int voice, bool paused) override {
    Voice* v = Live(voice);
    if (!v || v->paused == paused) return;
    const uint64_t now = SDL_GetTicks64();
    if (paused) {
      Mix_Pause(v->channel);
      v->pausedAt = now;
    } else {
      Mix_Resume(v->channel);
      v->pausedFor += now - v->pausedAt;
    }
    v->paused = paused;
  }

  void SetVolume(int voice, float volume) override {
    if (Voice* v = Live(voice)) Mix_Volume(v->channel, ToMixVolume(volume));
  }

  bool IsPlaying(int voice) const override {
    const Voice* v = Live(voice);
    return v && !v->paused;
  }

  bool IsPaused(int voice) const override {
    const Voice* v = Live(voice);
    return v && v->paused;
  }

  double Time(int voice) const override {
    const Voice* v = Live(voice);
    if (!v) return 0;
    const uint64_t now = v->paused ? v->pausedAt : SDL_GetTicks64();
    const double t = static_cast<double>(now - v->start - v->pausedFor) / 1000.0;
    if (v->loop && v->length > 0) return std::fmod(t, v->length);
    return std::min(t, v->length);
  }

  bool real() const override { return true; }

  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("the audio system did not start: ") + SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = std::string("the sound device did not open: ") + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    opened_ = true;
    channels_ = Mix_AllocateChannels(32);
    owners_.assign(channels_, 0);
    return true;
  }

 private:
  struct Voice {
    int channel;
    double length;
    bool loop;
    uint64_t start, pausedAt, pausedFor;
    bool paused;
  };

  static int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  // The voice while its channel still plays it; forgets it once it ended.
  const Voice* Live(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    if (owners_[ch] != voice || !Mix_Playing(ch)) return nullptr;
    return &it->second;
  }
  Voice* Live(int voice) { return const_cast<Voice*>(static_cast<const SdlMixer*>(this)->Live(voice)); }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    const std::string key = clip.file().string();
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Error("Sound \"" + clip.path() + "\" cannot be decoded: " + Mix_GetError());
    // A file that failed is remembered, so it is reported once.
    chunks_[key] = chunk;
    return chunk;
  }

  bool opened_ = false;
  int channels_ = 0;
  std::vector<int> owners_;  // voice per channel
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioMixer> OpenSdlMixer(std::string& error) {
  auto mixer = std::make_unique<SdlMixer>();
  if (!mixer->Open(error)) return nullptr;
  return mixer;
}

}  // namespace platform
