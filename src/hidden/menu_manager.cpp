/*
 * Switches the screen's panels and pop-ups by setting Menu's open flag and activating or hiding
 * the nodes. Panels change at once through ShowMenu, with currentMenu naming the one to hide next.
 * Pop-ups pass through ShowPopUpMenu and ClosePopUpMenu, whose two timed routines share
 * popupOpened and popupFullyOpened; these flags are what keeps a second pop-up out. The message
 * and dialog calls fill in texts under the manager's node and then take the same pop-up path.
 * Scene loading is handed to the SceneManager.
 */
#include "hidden/menu_manager.h"

#include "hidden/menu.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace Hidden {

using platform::Log;
using platform::Node;

namespace {
// The opening and closing waits have separate names, so stopping the first in ShowPopUpMenu does
// not touch the second.
constexpr const char* kFullyOpen = "PopUpFullyOpen";
constexpr const char* kClose = "PopUpClose";
// These paths are looked up from the manager's own node, so renaming or moving a node along them
// breaks the lookup.
constexpr const char* kMessage = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageText = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
}  // namespace

// Gives null both for a null node and for a node without a Menu, so one test at the call site
// covers both.
Menu* MenuManager::MenuOf(Node* node) { return node ? node->GetComponent<Menu>() : nullptr; }

void MenuManager::Start() {
  const std::string screen = platform::SceneManager::ActiveSceneName();
  if (screen == "MainMenu")
    if (Node* rate = platform::SceneManager::Find("Rate")) rate->SetActive(false);
  for (const auto& n : disabledObjects)
    if (Node* target = n.get()) target->SetActive(false);
  // On every screen but MapScene the preset panel goes through ShowMenu, which closes and hides it
  // before showing it again, as it is also the current one.
  if (screen != "MapScene")
    if (Menu* first = currentMenu.get()) ShowMenu(first->node());
  // Pop-up state is cleared last, so the manager starts with no pop-up counted as open.
  currentPopUpMenu = nullptr;
  popupOpened = false;
  popupFullyOpened = false;
}

void MenuManager::ShowMenu(Node* menu) {
  Log::Info("ShowMenu   " + (menu ? menu->name() : std::string("null")));
  // Runs before the null test below, so ShowMenu(null) still closes and hides the current panel;
  // currentMenu then keeps naming it.
  if (Menu* current = currentMenu.get()) {
    current->SetIsOpen(false);
    current->node()->SetActive(false);
  }
  if (!menu) return;
  currentMenu = MenuOf(menu);
  menu->SetActive(true);
  if (Menu* panel = MenuOf(menu)) panel->SetIsOpen(true);
}

// Hides the node immediately, with no wait for a closing animation, and leaves currentMenu
// unchanged.
void MenuManager::CloseMenu(Node* menu) {
  Log::Info("CloseMenu");
  if (!menu) return;
  if (Menu* panel = MenuOf(menu)) panel->SetIsOpen(false);
  menu->SetActive(false);
}

void MenuManager::ShowPopUpMenu(Node* menu) {
  // The null test must come before popupOpened is set; otherwise a missing node would block later
  // pop-ups with nothing on screen to close.
  if (popupOpened || popupFullyOpened || !menu) return;
  // Set at once rather than after the wait, so a second request in the same frame is already
  // refused.
  popupOpened = true;
  menu->SetActive(true);
  // Still names this pop-up after it closes, because ClosePopUpMenu does not clear it; use
  // popupOpened to learn whether one is open.
  currentPopUpMenu = MenuOf(menu);
  if (Menu* panel = MenuOf(menu)) panel->SetIsOpen(true);
  // Only this pop-up's wait may mark it fully open.
  StopRoutine(kFullyOpen);
  // Say a pop-up opens at 0 s, is closed at 0.1 s and clears the flags at 0.26 s, and another
  // opens at 0.3 s. Without the stop, the first wait would end at 0.5 s and mark the second fully
  // open after only 0.2 s; now that happens at 0.8 s.
  StartRoutine(kFullyOpen, FullyOpenAfterDelay());
}

platform::Routine MenuManager::FullyOpenAfterDelay() {
  co_await platform::Seconds(kFullyOpenDelay);
  // The pop-up may have closed during the wait; the flag must then stay false, or ShowPopUpMenu
  // would refuse further requests.
  if (popupOpened) popupFullyOpened = true;
}

// The node stays active during the delay, which leaves time for a closing animation, and the flags
// stay set so that no other pop-up opens over it.
void MenuManager::ClosePopUpMenu(Node* menu) {
  Log::Info("ClosePopUpMenu");
  if (Menu* panel = MenuOf(menu)) panel->SetIsOpen(false);
  StartRoutine(kClose, CloseAfterDelay(menu));
}

// The node is taken as a Ref by value because the coroutine outlives the call that started it. It
// is read again after the wait, and the flags clear even if it is null.
platform::Routine MenuManager::CloseAfterDelay(platform::Ref<Node> menu) {
  co_await platform::Seconds(kCloseDelay);
  popupOpened = false;
  popupFullyOpened = false;
  if (Node* n = menu.get()) n->SetActive(false);
}

// The activeSelf test skips nodes whose own switch is already on; DisableObject mirrors it.
void MenuManager::EnableObject(Node* node) {
  if (node && !node->activeSelf()) node->SetActive(true);
}

void MenuManager::DisableObject(Node* node) {
  if (node && node->activeSelf()) node->SetActive(false);
}

void MenuManager::LoadScene(const std::string& levelName) {
  if (levelName.empty()) {
    Log::Info("Can't load scene: Level name to set");
    return;
  }
  platform::SceneManager::LoadScene(levelName);
}

// Screens build in one frame here: the background load is the same load.
void MenuManager::LoadSceneAsync(const std::string& levelName) { LoadScene(levelName); }

// Passes the name on as given, without the empty-name test of LoadScene.
void MenuManager::OpenLevelScene(const std::string& levelName) { platform::SceneManager::LoadScene(levelName); }

// Only writes to the log; ShowPopUpMessage is the call that puts a message on screen.
void MenuManager::ShowMessage(const std::string& message) { Log::Info(message); }

// The start and exit calls open the same node, and neither changes startInterstitialOpened.
void MenuManager::ShowStartInterstitial() { ShowPopUpMenu(crossPromotionInterstitial.get()); }

void MenuManager::ShowExitInterstitial() { ShowPopUpMenu(crossPromotionInterstitial.get()); }

// A missing node or Text component is passed over silently, and the pop-up can still open with its
// old title.
void MenuManager::SetMessageTitle(const std::string& title) {
  if (Node* n = node()->Find(kMessageTitle))
    if (auto* text = n->GetComponent<platform::Text>()) text->text = title;
}

void MenuManager::SetMessageText(const std::string& message) {
  if (Node* n = node()->Find(kMessageText))
    if (auto* text = n->GetComponent<platform::Text>()) text->text = message;
}

void MenuManager::OpenMessage() { ShowPopUpMenu(node()->Find(kMessage)); }

// The texts are written before the pop-up is requested. If the message pop-up is already open, its
// words therefore change even though the request to open is dropped.
void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
  SetMessageTitle(messageTitleText);
  SetMessageText(messageText);
  OpenMessage();
}

// Sets the title without opening anything; ShowPopUpMessageCustomMessageText does the opening, so
// call this one first.
void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) { SetMessageTitle(messageTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
  SetMessageText(messageText);
  OpenMessage();
}

// Dialogs reuse the message pop-up and its texts; dialogPopup, dialogTitle and dialogMessage are
// not involved.
void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
  ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) { SetMessageTitle(dialogTitleText); }

void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
  ShowPopUpMessageCustomMessageText(dialogMessageText);
}

namespace {
// The registered methods take at most one argument. The two-string ShowPopUpMessage and
// ShowPopUpDialog are left out, and their title and text halves are registered instead. The pop-up
// flags and currentPopUpMenu are run-time state and are not registered.
const bool registered =
    platform::RegisterType<MenuManager>("Hidden.MenuManager", [](platform::TypeBuilder<MenuManager>& t) {
      using M = MenuManager;
      t.Field("currentMenu", &M::currentMenu);
      t.Field("disabledObjects", &M::disabledObjects);
      t.Field("ratePopUp", &M::ratePopUp);
      t.Field("crossPromotionInterstitial", &M::crossPromotionInterstitial);
      t.Field("specialOfferPopUp", &M::specialOfferPopUp);
      t.Field("startInterstitialOpened", &M::startInterstitialOpened);
      t.Field("soundButton", &M::soundButton);
      t.Field("loadingHolder", &M::loadingHolder);
      t.Field("dialogPopup", &M::dialogPopup);
      t.Field("characterQuitMenu", &M::characterQuitMenu);
      t.Field("dialogMessage", &M::dialogMessage);
      t.Field("dialogTitle", &M::dialogTitle);
      t.Method("ShowMenu", &M::ShowMenu);
      t.Method("CloseMenu", &M::CloseMenu);
      t.Method("ShowPopUpMenu", &M::ShowPopUpMenu);
      t.Method("ClosePopUpMenu", &M::ClosePopUpMenu);
      t.Method("EnableObject", &M::EnableObject);
      t.Method("DisableObject", &M::DisableObject);
      t.Method("LoadScene", &M::LoadScene);
      t.Method("LoadSceneAsync", &M::LoadSceneAsync);
      t.Method("OpenLevelScene", &M::OpenLevelScene);
      t.Method("ShowMessage", &M::ShowMessage);
      t.Method("ShowStartInterstitial", &M::ShowStartInterstitial);
      t.Method("ShowExitInterstitial", &M::ShowExitInterstitial);
      t.Method("ShowPopUpMessageTitleText", &M::ShowPopUpMessageTitleText);
      t.Method("ShowPopUpMessageCustomMessageText", &M::ShowPopUpMessageCustomMessageText);
      t.Method("ShowPopUpDialogTitleText", &M::ShowPopUpDialogTitleText);
      t.Method("ShowPopUpDialogCustomMessageText", &M::ShowPopUpDialogCustomMessageText);
      t.Method("RateButtonClicked", &M::RateButtonClicked);
    });
}  // namespace

}  // namespace Hidden
