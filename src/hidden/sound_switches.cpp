/*
 * Reads both switches from the preference store at each call, without caching.
 */
#include "hidden/sound_switches.h"

#include "platform/io/prefs.h"

namespace Hidden {

bool HiddenSoundOn() { return platform::PlayerPrefs::GetInt("SoundOn", 1) != 0; }
bool HiddenMusicOn() { return platform::PlayerPrefs::GetInt("MusicOn", 1) != 0; }

}  // namespace Hidden
