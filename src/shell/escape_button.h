#pragma once
// The back key (Escape or Backspace on the desktop, through the input
// facade): each screen has one, and what it does depends on the state the
// screen's panels leave in StateToEscape ("exit", "story", "chapters",
// "options", "name", "editor", "moments", "map"). An open pop-up takes the
// key first. While a text field is being typed in the key belongs to it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Node;
}  // namespace platform

class EscapeButton : public platform::Component {
 public:
  std::string stateToEscape;
  platform::Ref<platform::Button> btnHome;
  platform::Ref<platform::Button> btnOptionsExit;
  platform::Ref<platform::Button> btnSetNameExit;
  platform::Ref<platform::Button> btnChapterExit;
  platform::Ref<platform::Button> btnMomentsExit;
  platform::Ref<platform::Button> btnMapExit;
  platform::Ref<platform::Button> btnPopUpExitUpdate;
  platform::Ref<platform::Button> btnPopUpExitPrevious;
  platform::Ref<platform::Button> btnResetEdit;
  platform::Ref<platform::Button> btnOKEdit;
  platform::Ref<platform::Node> popUpMenu;

  const std::string& StateToEscape() const { return stateToEscape; }
  void SetStateToEscape(const std::string& state) { stateToEscape = state; }

  // Sets the back key's state on the component's screen (the EscapeButton
  // of "AplikacijaMenu", else of "Aplikacija"); nothing when it has none.
  static void SetScreenState(const platform::Component& from, const std::string& state);

  // The back key's action now (what a press of the key does).
  void Escape();

  // The state the screen opens in: "exit" on the main menu, "editor" in the
  // avatar editor, "story" elsewhere; a story scene's home button.
  void Awake() override;
  void Update() override;

 private:
  static void PressIfShown(const platform::Ref<platform::Button>& button);
};
