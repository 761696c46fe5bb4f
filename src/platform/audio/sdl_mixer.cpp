// The sound device through SDL_mixer: every voice is a mixer channel
// playing a decoded chunk. Chunks are decoded on first play and kept while
// they fit a memory budget; past it, the least recently played chunks that
// no channel plays are freed (and decoded again if they play again).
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
    for (auto& [file, cached] : chunks_)
      if (cached.chunk) Mix_FreeChunk(cached.chunk);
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
    int channel = FreeChannel();
    if (channel < 0 && channels_ < kMaxChannels) {
      // Every channel is busy: open more rather than drop the sound.
      channels_ = Mix_AllocateChannels(std::min(std::max(channels_, 16) * 2, kMaxChannels));
      owners_.resize(channels_, 0);
      channel = FreeChannel();
    }
    if (channel < 0) {
      Log::Warning("Sound \"" + clip->name() + "\" not played: all " + std::to_string(channels_) + " channels are busy");
      return 0;
    }
    // The volume first: a channel keeps the last one it was given, and a
    // quiet sound must not start at a loud sound's volume.
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      Log::Warning("Sound \"" + clip->name() + "\" not played: " + Mix_GetError());
      return 0;
    }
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

  static constexpr int kMaxChannels = 256;
  // Decoded sound kept for replays; music of a few minutes is tens of megabytes.
  static constexpr uint64_t kChunkBudget = 64ull << 20;

  // Not a number counts as silence.
  static int ToMixVolume(float v) {
    return v > 0 ? static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME)) : 0;
  }

  // A channel that plays nothing (a paused one still counts as playing).
  int FreeChannel() const {
    for (int ch = 0; ch < channels_; ++ch)
      if (!Mix_Playing(ch)) return ch;
    return -1;
  }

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
    if (it != chunks_.end()) {
      it->second.lastUse = ++uses_;
      return it->second.chunk;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Error("Sound \"" + clip.path() + "\" cannot be decoded: " + Mix_GetError());
    // A file that failed is remembered, so it is reported once.
    chunks_[key] = {chunk, ++uses_};
    if (chunk) {
      chunkBytes_ += chunk->alen;
      Trim(chunk);
    }
    return chunk;
  }

  bool ChunkPlaying(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < channels_; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
  }

  // Frees idle chunks, least recently played first, until the rest fit the budget.
  void Trim(const Mix_Chunk* keep) {
    while (chunkBytes_ > kChunkBudget) {
      auto oldest = chunks_.end();
      for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
        Mix_Chunk* c = it->second.chunk;
        if (!c || c == keep || ChunkPlaying(c)) continue;
        if (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
      }
      if (oldest == chunks_.end()) return;  // everything left is playing
      chunkBytes_ -= oldest->second.chunk->alen;
      Mix_FreeChunk(oldest->second.chunk);
      chunks_.erase(oldest);
    }
  }

  bool opened_ = false;
  int channels_ = 0;
  std::vector<int> owners_;  // voice per channel
  std::unordered_map<int, Voice> voices_;
  struct Cached {
    Mix_Chunk* chunk;  // null: the file did not decode
    uint64_t lastUse;
  };
  std::unordered_map<std::string, Cached> chunks_;
  uint64_t chunkBytes_ = 0, uses_ = 0;
};

}  // namespace

std::unique_ptr<AudioMixer> OpenSdlMixer(std::string& error) {
  auto mixer = std::make_unique<SdlMixer>();
  if (!mixer->Open(error)) return nullptr;
  return mixer;
}

}  // namespace platform
