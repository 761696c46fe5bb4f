/*
 * Turns the back key into a press of the button that leaves the current panel. Awake picks a
 * starting state from the scene's name, and panels change it later through SetScreenState or the
 * registered SetStateToEscape. Escape handles one layer per press: an open backlog first, then a
 * visible pop-up, and only then the screen state.
 */
#include "shell/escape_button.h"

#include "bridge/input.h"
#include "bridge/parvane_cms.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "player/backlog_panel.h"
#include "player/screen_nodes.h"

using platform::Log;

// Overwrites whatever state was set on the component before. A scene named "scene_12" gets "story"
// and, if the node is found, its home button; a screen without "scene_" in its name keeps the
// btnHome it was given.
void EscapeButton::Awake() {
  const std::string screen = node()->scene() ? node()->scene()->name() : "";
  if (screen == "MainMenu")
    stateToEscape = "exit";
  else if (screen == "EditorCharacter")
    stateToEscape = "editor";
  else
    stateToEscape = "story";
  if (screen.find("scene_") != std::string::npos)
    if (platform::Node* home = node()->scene()->Find("Canvas/Panel/ButtonMainMenu"))
      btnHome = home->GetComponent<platform::Button>();
}

void EscapeButton::SetScreenState(const platform::Component& from, const std::string& state) {
  // The holders are tried in this order and only the first with an EscapeButton is changed. If
  // neither has one, the call does nothing.
  for (const char* holder : {"AplikacijaMenu", "Aplikacija"})
    if (auto* escape = TemplateStory::ScreenComponent<EscapeButton>(from, holder)) {
      escape->stateToEscape = state;
      return;
    }
}

void EscapeButton::Update() {
  // While a text field has the focus, the back key is left to it and does not close the panel as
  // well.
  if (!Input::GetKeyDown(platform::Key::Back) || platform::InputField::AnyFocused()) return;
  Escape();
}

void EscapeButton::PressIfShown(const platform::Ref<platform::Button>& button) {
  // A button on a hidden panel must not react, so a state that no longer matches the screen has no
  // effect.
  if (button && button->node()->activeInHierarchy()) button->Press();
}

void EscapeButton::Escape() {
  // An open backlog is closed before anything else.
  if (TemplateStory::BacklogPanel::CloseOpen()) return;
  if (popUpMenu && popUpMenu->activeInHierarchy()) {
    Log::Info("Radimo escape za popUp!!!");
    // The update button has precedence, and at most one is pressed. A visible pop-up uses up the
    // key even when neither button is shown, so the screen beneath never reacts.
    if (btnPopUpExitUpdate && btnPopUpExitUpdate->node()->activeInHierarchy())
      btnPopUpExitUpdate->Press();
    else if (btnPopUpExitPrevious && btnPopUpExitPrevious->node()->activeInHierarchy())
      btnPopUpExitPrevious->Press();
    return;
  }
  Log::Info("Radimo escape za " + stateToEscape);
  // A state that matches none of these names does nothing beyond the log line.
  if (stateToEscape == "exit") {
    if (ParvaneCMS* cms = ParvaneCMS::Instance())
      cms->ShowAd("Exit");
    else
      Log::Warning("EscapeButton: no ParvaneCMS to leave through");
  } else if (stateToEscape == "story") {
    PressIfShown(btnHome);
  } else if (stateToEscape == "chapters") {
    PressIfShown(btnChapterExit);
  } else if (stateToEscape == "options") {
    PressIfShown(btnOptionsExit);
  } else if (stateToEscape == "name") {
    PressIfShown(btnSetNameExit);
  } else if (stateToEscape == "editor") {
    // Both buttons are pressed in turn, reset before OK. OK's visibility is tested after the reset
    // has run, so it depends on what the reset left on the screen.
    PressIfShown(btnResetEdit);
    PressIfShown(btnOKEdit);
  } else if (stateToEscape == "moments") {
    PressIfShown(btnMomentsExit);
  } else if (stateToEscape == "map") {
    PressIfShown(btnMapExit);
  }
}

namespace {
const bool registered = platform::RegisterType<EscapeButton>("EscapeButton", [](platform::TypeBuilder<EscapeButton>& t) {
  t.Field("stateToEscape", &EscapeButton::stateToEscape);
  t.Field("btnHome", &EscapeButton::btnHome);
  t.Field("btnOptionsExit", &EscapeButton::btnOptionsExit);
  t.Field("btnSetNameExit", &EscapeButton::btnSetNameExit);
  t.Field("btnChapterExit", &EscapeButton::btnChapterExit);
  t.Field("btnMomentsExit", &EscapeButton::btnMomentsExit);
  t.Field("btnMapExit", &EscapeButton::btnMapExit);
  t.Field("btnPopUpExitUpdate", &EscapeButton::btnPopUpExitUpdate);
  t.Field("btnPopUpExitPrevious", &EscapeButton::btnPopUpExitPrevious);
  t.Field("btnResetEdit", &EscapeButton::btnResetEdit);
  t.Field("btnOKEdit", &EscapeButton::btnOKEdit);
  t.Field("popUpMenu", &EscapeButton::popUpMenu);
  // Buttons that open a panel set the state its back key leaves by.
  t.Method<void, const std::string&>("SetStateToEscape", &EscapeButton::SetStateToEscape);
  t.Method("Escape", &EscapeButton::Escape);
});
}  // namespace
