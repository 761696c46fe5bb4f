/*
 * Keeps the typing speed and the auto-advance switch in the preference store, with no copy in
 * memory, so each getter reads the current value. Speeds are kept as seconds per character and
 * limited on both reading and writing. NextSpeed and SpeedLabel count them in steps of half the
 * default.
 */
#include "player/reading_settings.h"

#include <algorithm>
#include <cmath>

#include "locale_sound/language_manager.h"
#include "platform/io/prefs.h"

namespace TemplateStory {

using platform::PlayerPrefs;

namespace {
constexpr const char* kSpeedKey = "ReadingSecondsPerCharacter";
constexpr const char* kAutoKey = "ReadingAutoAdvance";
constexpr double kStep = ReadingSettings::kDefaultSecondsPerCharacter / 2;
// A finished line waits at least this long, plus a reading pace per character.
constexpr double kAutoBaseSeconds = 0.8;
constexpr double kAutoSecondsPerCharacter = 0.05;
}  // namespace

double ReadingSettings::SecondsPerCharacter() {
  if (!PlayerPrefs::HasKey(kSpeedKey)) return kDefaultSecondsPerCharacter;
  const double stored = PlayerPrefs::GetFloat(kSpeedKey, static_cast<float>(kDefaultSecondsPerCharacter));
  // Checked before the clamp, because NaN compares false with both bounds and would pass through
  // it unchanged.
  if (!std::isfinite(stored)) return kDefaultSecondsPerCharacter;
  return std::clamp(stored, 0.0, kSlowestSecondsPerCharacter);
}

void ReadingSettings::SetSecondsPerCharacter(double seconds) {
  if (!std::isfinite(seconds)) seconds = kDefaultSecondsPerCharacter;
  PlayerPrefs::SetFloat(kSpeedKey, static_cast<float>(std::clamp(seconds, 0.0, kSlowestSecondsPerCharacter)));
  PlayerPrefs::Save();
}

double ReadingSettings::NextSpeed() {
  // Rounded to a step first, so a stored value between steps joins the cycle.
  const double steps = std::round(SecondsPerCharacter() / kStep);
  // Each call goes one step faster, and from instant back to the slowest. From the default, which
  // is 2 steps, the next is half the default, then 0, then the slowest.
  const double next = steps <= 0 ? kSlowestSecondsPerCharacter : (steps - 1) * kStep;
  SetSecondsPerCharacter(next);
  // Read back from the store, so the caller gets the value as limited and narrowed to float.
  return SecondsPerCharacter();
}

bool ReadingSettings::AutoAdvance() { return PlayerPrefs::GetInt(kAutoKey, 0) != 0; }

void ReadingSettings::SetAutoAdvance(bool on) {
  PlayerPrefs::SetInt(kAutoKey, on ? 1 : 0);
  PlayerPrefs::Save();
}

double ReadingSettings::AutoAdvanceDelay(int characters) {
  // A line of 40 characters waits 0.8 + 0.05 * 40 = 2.8 seconds; a negative count is taken as 0.
  return kAutoBaseSeconds + kAutoSecondsPerCharacter * std::max(0, characters);
}

std::string ReadingSettings::SpeedLabel() {
  const int steps = static_cast<int>(std::round(SecondsPerCharacter() / kStep));
  // The table holds pointers to members, not strings, so the label follows the texts loaded at the
  // time of the call. The index is the number of steps, so the default gives 2, the normal label;
  // the clamp keeps it inside the table.
  static std::string LanguageTexts::*const names[] = {&LanguageTexts::textSpeedInstant, &LanguageTexts::textSpeedFast,
                                                       &LanguageTexts::textSpeedNormal, &LanguageTexts::textSpeedSlow,
                                                       &LanguageTexts::textSpeedSlowest};
  return LanguageManager::texts.*names[std::clamp(steps, 0, 4)];
}

std::string ReadingSettings::AutoAdvanceLabel() {
  const LanguageTexts& t = LanguageManager::texts;
  return AutoAdvance() ? t.autoAdvanceOn : t.autoAdvanceOff;
}

}  // namespace TemplateStory
