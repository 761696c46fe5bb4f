#include "hidden/gameplay_sounds.h"

#include "hidden/sound_switches.h"
#include "platform/io/prefs.h"

namespace Hidden::LevelSounds {

void Play(Effect) {}
void PlayGameplayMusic() {}
void StopGameplayMusic() {}

bool SoundOn() { return HiddenSoundOn(); }
bool MusicOn() { return HiddenMusicOn(); }

void SetSoundOn(bool on) {
  platform::PlayerPrefs::SetInt("SoundOn", on ? 1 : 0);
  platform::PlayerPrefs::Save();
}

void SetMusicOn(bool on) {
  platform::PlayerPrefs::SetInt("MusicOn", on ? 1 : 0);
  platform::PlayerPrefs::Save();
}

}  // namespace Hidden::LevelSounds
