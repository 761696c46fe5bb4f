#pragma once
// The screens half of `storyhunt check`: builds every screen file, prefab
// and animator controller of the content package through the engine's own
// loaders, which report every fault of a file, not only the first.
#include <vector>

#include "platform/io/xml.h"

struct ScreenCheck {
  std::vector<platform::ContentError> faults;  // files relative to the content root
  int screens = 0;
  int prefabs = 0;
  int controllers = 0;
};

// Screens are the files Screens/*.xml; every file in a folder below Screens
// is a prefab; controllers are Animations/**/*.xml. Reads the content root
// of Resources; a missing folder has nothing to check.
ScreenCheck CheckScreensAndAnimations();
