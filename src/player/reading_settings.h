#pragma once
// The player's reading controls, kept in the preference store: how fast the
// bubble types (instant up to twice the usual pace) and whether a finished
// line moves on by itself after a wait that grows with its length.
#include <string>

#include "player/typing.h"

namespace TemplateStory {

class ReadingSettings {
 public:
  static constexpr double kDefaultSecondsPerCharacter = kSecondsPerCharacter;
  static constexpr double kSlowestSecondsPerCharacter = 2 * kDefaultSecondsPerCharacter;

  // Seconds per typed character, 0 for the whole line at once; a stored
  // value outside 0 .. kSlowestSecondsPerCharacter reads as the nearest end.
  static double SecondsPerCharacter();
  // Stores the pace (clamped as above) and saves.
  static void SetSecondsPerCharacter(double seconds);
  // The options' speed button: slowest -> ... -> instant -> slowest, in
  // steps of half the usual pace. Returns the new pace.
  static double NextSpeed();

  static bool AutoAdvance();
  static void SetAutoAdvance(bool on);
  // How long a finished line of `characters` characters stays before
  // auto-advance moves on.
  static double AutoAdvanceDelay(int characters);

  // The options' labels in the interface language: "Text speed: Normal",
  // "Auto-advance: Off" in English.
  static std::string SpeedLabel();
  static std::string AutoAdvanceLabel();
};

}  // namespace TemplateStory
