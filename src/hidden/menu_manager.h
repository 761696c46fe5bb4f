#pragma once
// The level screen's panel and pop-up switcher, on its "Canvas". Panels
// (Hidden.Menu) replace one another with ShowMenu. Pop-ups open one at a
// time: a request while one is open, or within 0.16 s of its closing, is
// dropped, and a pop-up counts as fully open 0.5 s after it was asked for.
// The gameplay code reads popupOpened to ignore taps meanwhile.
//
// Every menu argument is a node carrying a Hidden.Menu; a node without one
// is shown and hidden all the same, and a missing node does nothing.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace Hidden {

class Menu;

class MenuManager : public platform::Behaviour {
 public:
  static constexpr double kFullyOpenDelay = 0.5;
  static constexpr double kCloseDelay = 0.16;

  platform::Ref<Menu> currentMenu;
  platform::Ref<Menu> currentPopUpMenu;
  std::vector<platform::Ref<platform::Node>> disabledObjects;
  platform::Ref<platform::Node> ratePopUp;
  platform::Ref<platform::Node> crossPromotionInterstitial;
  platform::Ref<platform::Node> specialOfferPopUp;
  bool popupOpened = false;
  bool popupFullyOpened = false;
  bool startInterstitialOpened = false;
  platform::Ref<platform::Node> soundButton;
  platform::Ref<platform::Node> loadingHolder;
  platform::Ref<platform::Node> dialogPopup;
  platform::Ref<platform::Node> characterQuitMenu;
  platform::Ref<platform::Text> dialogMessage;
  platform::Ref<platform::Text> dialogTitle;

  // Closes and hides the current panel, then shows `menu` and opens it.
  void ShowMenu(platform::Node* menu);
  void CloseMenu(platform::Node* menu);
  // Opens the pop-up unless one is open (the request is then dropped).
  void ShowPopUpMenu(platform::Node* menu);
  // Closes it at once; 0.16 s later the flags clear and its node hides.
  void ClosePopUpMenu(platform::Node* menu);
  void EnableObject(platform::Node* node);
  void DisableObject(platform::Node* node);

  // Opens the named screen; an empty name logs and loads nothing.
  void LoadScene(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName);
  void OpenLevelScene(const std::string& levelName);

  void ShowMessage(const std::string& message);
  void ShowStartInterstitial();
  void ShowExitInterstitial();
  // The message pop-up "PopUps/PopUpMessage" under the manager's node: its
  // title and text, then it opens as a pop-up.
  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpMessageTitleText(const std::string& messageTitleText);
  void ShowPopUpMessageCustomMessageText(const std::string& messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  void ShowPopUpDialogTitleText(const std::string& dialogTitleText);
  void ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText);
  void RateButtonClicked() {}

  // Hides the start-up nodes and shows the current panel.
  void Start() override;

 private:
  static Menu* MenuOf(platform::Node* node);
  void SetMessageTitle(const std::string& title);
  void SetMessageText(const std::string& text);
  void OpenMessage();
  platform::Routine FullyOpenAfterDelay();
  platform::Routine CloseAfterDelay(platform::Ref<platform::Node> menu);
};

}  // namespace Hidden
