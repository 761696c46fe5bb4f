#pragma once
// What `storyhunt shot Level --level ID` prepares before the level screen is
// built: the package read, the hidden scene chosen as the story would choose
// it, and optionally another template or mode for the same scene, so a still
// can show any template in any mode.
#include <optional>
#include <string>

#include "platform/io/screen_loader.h"

struct ShotLevel {
  int hiddenScene = 0;
  std::string templateName;  // empty: the scene's own
  std::optional<int> mode;   // empty: the scene's own
};

// Reads the package and selects the level. False with the reason when the
// package is refused or the scene is not one of its hidden scenes.
bool PrepareShotLevel(const ShotLevel& level, platform::ScreenLoader& loader, std::string& error);
