#pragma once
// The message pop-up of the main and end menus, the node "PopUp" under
// "Canvas": the update message, the finish-the-previous-chapters message,
// or a promoted game with its picture and store link. Its messages are set
// by code, so a change of language sets them again (OnLanguageChange).
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

class PopUpManager : public platform::Component {
 public:
  platform::Ref<platform::Text> textMessageUpdate;
  platform::Ref<platform::Text> textMessagePromotion;
  platform::Ref<platform::Button> btnUpdate;
  platform::Ref<platform::Button> btnPromotion;
  platform::Ref<platform::Button> btnPlay;
  platform::Ref<platform::Image> promotionImage;
  platform::Ref<platform::Node> panelPromotion;
  platform::Ref<platform::Node> panelUpdate;
  // The store link of the promotion shown last.
  std::string link;

  // Shows the pop-up and opens it ("IsOpen"); ClosePopUp closes it.
  void ShowPopUpMenu();
  void ClosePopUp();
  // Hides both buttons and both panels.
  void DisableAll();
  // "New chapter available".
  void ShowUpdate();
  // "Complete all previous chapters!".
  void ShowFinishPrevious();
  // The chapter named appName as a promotion: its picture "chapter_" +
  // appName, its title and its store link. An unknown chapter leaves the
  // text and the link as they were.
  void ShowPromotion(const std::string& appName);
  // Opens the promotion's store link in the browser.
  void ConfirmFinishPrevios();
  // Sets the message shown again in the current language.
  void OnLanguageChange();

  // The pop-up of the main or end menu, when the screen has one.
  static PopUpManager* OnScreen();

 private:
  enum class Message { None, Update, FinishPrevious, Promotion };
  Message shown_ = Message::None;
  std::string promoted_;
};
