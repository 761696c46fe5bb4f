#pragma once
// The hidden game's sound and music switches as the level's components read
// them: the shared "SoundOn" and "MusicOn" keys of the preference store,
// which the hidden game's sound manager writes with every change (absent
// keys read as on).
namespace Hidden {

bool HiddenSoundOn();
bool HiddenMusicOn();

}  // namespace Hidden
