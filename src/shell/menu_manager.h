#pragma once
// The panel switcher of the story side's screens, on the screen root
// "Canvas". Panels (Menu) replace one another with ShowMenu; overlays (any
// node with an animator: the chapter list, the map, the options, the
// name entry) open over them with PlayOpenAnimation, one at a time, and a
// second open of the same overlay closes it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class Node;
}  // namespace platform

class Menu;

class MenuManager : public platform::Behaviour {
 public:
  // Set on the screen: the panel shown first.
  platform::Ref<Menu> CurrentMenu;
  platform::Ref<Menu> LastMenu;
  // The overlay opened by PlayOpenAnimation, and the one before it.
  platform::Ref<platform::Animator> openObject;
  platform::Ref<platform::Animator> lastOpenObject;
  // Hidden when the screen opens (all but the current panel).
  std::vector<platform::Ref<platform::Node>> disabledObjects;
  // "ExperienceMenu" under "Canvas", the coin and star bar, when the screen has one.
  platform::Ref<platform::Node> experienceMenu;

  // Closes the current panel and opens `menu`. Nothing for no menu, or for
  // the current panel again unless it is the one named "MainMenu".
  void ShowMenu(Menu* menu);
  void ShowLastMenu();
  // Opens an overlay (showing its node) and closes the one open before; the
  // open overlay itself is closed instead. No animator: logged.
  void PlayOpenAnimation(platform::Animator* animator);
  void PlayStopAnimation(platform::Animator* animator);
  // Opens a closed overlay; an open one closes and opens again after
  // GeneralGlobalVariables::timeForScrollRefresh seconds.
  void PlayReOpenAnimation(platform::Animator* animator);
  // Opens a panel by setting its animator's "IsOpen". Returns true when the
  // panel was closed and now opens, false when it was open already or there
  // is no animator (logged).
  bool PlayOpenSingleAnimaton(platform::Animator* animator);
  // Closes it: clears "IsOpen". No animator: logged.
  void PlayStopSingleAnimaton(platform::Animator* animator);
  // Replays an opening by the trigger "IsOpenTrigger".
  void PlayOpenSingleAnimatonTrigger(platform::Animator* animator);
  // Opens again the overlay that was open before the current one.
  void ShowLastAnimation();
  // The current panel is the build-mode panel ("BuildMode2").
  bool IsCurrentMenuEdit() const;
  // Hides every chapter map under "Canvas/Maps/Maps".
  void DisableAllMaps();
  // Leaves the map for the chapter list, behind the transition cover (code 6).
  void ReturnFromMapMenu();

  void Awake() override;
  void Start() override;

 private:
  // The coin and star bar follows the panel: open over the chapter list and the map.
  void FollowExperienceBar(const platform::Node& panel);
  platform::Node* CanvasChild(const char* path) const;
  platform::Animator* CanvasAnimator(const char* path) const;
  platform::Routine ReOpen(platform::Ref<platform::Animator> animator, float delay);
};
