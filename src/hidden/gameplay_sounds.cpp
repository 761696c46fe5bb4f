/*
 * Forwards the level's sound requests to SoundManager and keeps the sound and music switches in
 * the stored preferences. Requests are dropped while there is no SoundManager instance, but the
 * switches are static and work without one.
 */
#include "hidden/gameplay_sounds.h"

#include "hidden_modes/hidden_sound_manager.h"
#include "locale_sound/sound_manager.h"
#include "platform/io/prefs.h"

namespace Hidden::LevelSounds {

void Play(Effect effect) {
  SoundManager* sounds = SoundManager::Instance();
  if (sounds == nullptr) return;
  switch (effect) {
    case Effect::ButtonClick: return sounds->Play_ButtonClick();
    case Effect::CorrectClick: return sounds->Play_CorrectClick();
    case Effect::Wrong: return sounds->Play_Wrong();
    case Effect::HintClicked: return sounds->Play_HintClicked();
    case Effect::HintInactive: return sounds->Play_HintInactive();
    case Effect::WinStar: return sounds->Play_WinStar();
    case Effect::LevelFinished: return sounds->Play_LevelFinished();
    case Effect::LastFiveSeconds: return sounds->Play_LastFiveSeconds();
  }
}

void PlayGameplayMusic() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Play_GameplayMusic();
}

void StopGameplayMusic() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Stop_GameplayMusic();
}

// The switches are integers, and any value other than 1 counts as off.
bool SoundOn() { return SoundManager::soundOn == 1; }
bool MusicOn() { return SoundManager::musicOn == 1; }

// Saved at once, so the choice outlives the level.
void SetSoundOn(bool on) {
  SoundManager::soundOn = on ? 1 : 0;
  // The story's sound follows the shared switch.
  TemplateStory::SoundManager::soundOn = on;
  platform::PlayerPrefs::SetInt("SoundOn", SoundManager::soundOn);
  platform::PlayerPrefs::Save();
}

// Changes and stores the switch without starting or stopping anything; the caller does that, as
// MusicOnOff does.
void SetMusicOn(bool on) {
  SoundManager::musicOn = on ? 1 : 0;
  platform::PlayerPrefs::SetInt("MusicOn", SoundManager::musicOn);
  platform::PlayerPrefs::Save();
}

}  // namespace Hidden::LevelSounds
