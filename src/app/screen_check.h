#pragma once
// The screens half of `storyhunt check`: builds every screen file, prefab
// and animator controller of the content package through the engine's own
// loaders, which report every fault of a file, not only the first.
#include <vector>

#include "platform/io/xml.h"

struct ScreenCheck {
  // Files relative to the content root (a prefab of the built-in package
  // that backs it: its own full path).
  std::vector<platform::ContentError> faults;
  std::vector<platform::ContentError> warnings;  // pictures shown as placeholders
  int screens = 0;
  int prefabs = 0;
  int controllers = 0;
};

// Screens are the files Screens/*.xml; every file in a folder below Screens
// is a prefab; controllers are Animations/**/*.xml. Reads the package root
// of Resources (the prefabs its screens use may come from the built-in
// package); a missing folder has nothing to check.
ScreenCheck CheckScreensAndAnimations();
