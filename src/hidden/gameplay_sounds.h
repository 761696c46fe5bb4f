#pragma once
// The level's sounds and music, and the two switches, in one place: the
// effects and tracks of the hidden game's sound manager when the screen
// has one, nothing otherwise.
namespace Hidden::LevelSounds {

enum class Effect { ButtonClick, CorrectClick, Wrong, HintClicked, HintInactive, WinStar, LevelFinished, LastFiveSeconds };

void Play(Effect effect);
void PlayGameplayMusic();
void StopGameplayMusic();

bool SoundOn();
bool MusicOn();
// Stores the switch under "SoundOn" / "MusicOn" and saves.
void SetSoundOn(bool on);
void SetMusicOn(bool on);

}  // namespace Hidden::LevelSounds
