#pragma once
// The hidden-scenes half of `storyhunt check` that needs the level screen:
// every hidden scene is held against the level templates the hidden-object
// manager plays (Screens/Prefabs/Hidden/HiddenObjectManager) and their
// objects. A template, game mode or difficulty the package lacks, an object
// to use that the scene's template lacks, or one to leave out that no
// template has, is a fault at the scene's line (a template that cannot be
// built, one of the manager prefab); a template with too few
// objects for the mode at the difficulty played after three stars is a
// warning.
#include <vector>

#include "platform/io/xml.h"

struct HiddenSceneCheck {
  std::vector<platform::ContentError> faults;
  std::vector<platform::ContentError> warnings;
};

// Reads the package root of Resources. A hidden-scenes file that is missing
// or cannot be read, or a manager prefab that cannot be built, is reported
// by the other checks and gives nothing here.
HiddenSceneCheck CheckHiddenScenesAgainstLevels();
