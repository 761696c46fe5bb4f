#pragma once
// The panel switcher of the story screens, on the screen root "Canvas".
// Only the single-panel animations the story player uses are here so far;
// the menus, the map and the pop-ups come with the rest of the shell.
#include "platform/core/component.h"

namespace platform {
class Animator;
}

class MenuManager : public platform::Component {
 public:
  // Opens a panel by setting its animator's "IsOpen". Returns true when the
  // panel was closed and now opens, false when it was open already or there
  // is no animator (logged).
  bool PlayOpenSingleAnimaton(platform::Animator* animator);
  // Closes it: clears "IsOpen". No animator: logged.
  void PlayStopSingleAnimaton(platform::Animator* animator);
};
