// The back key: what it presses in each state, the pop-up first.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "shell/escape_button.h"
#include "shell/pop_up_manager.h"
#include "shell_fixture.h"
#include "story/global_variables.h"

namespace {

using TemplateStory::GlobalVariables;

// Presses the back key in different states and records which of the escape button's own buttons
// get pressed. Spy adds a recording listener to each button the current screen has, PressBack
// sends the key, and the names collected in `pressed` are compared in order. Listeners belong to
// the open screen's buttons, so Spy has to follow Open, and `pressed` is cleared whenever earlier
// presses would blur the result.
class BackKey : public shell_testing::ShellTest {
 protected:
  BackKey() { GlobalVariables::isFirstSceneLoaded = true; }
  // Records the presses of the escape button's buttons, by field name.
  void Spy() {
    EscapeButton* escape = Escape();
    // Points at the fields instead of copying them, so the loop reads whatever the current
    // screen's escape button holds.
    const std::map<std::string, platform::Ref<platform::Button>*> fields = {
        {"home", &escape->btnHome},           {"options", &escape->btnOptionsExit},
        {"name", &escape->btnSetNameExit},    {"chapters", &escape->btnChapterExit},
        {"moments", &escape->btnMomentsExit}, {"map", &escape->btnMapExit},
        {"update", &escape->btnPopUpExitUpdate}, {"previous", &escape->btnPopUpExitPrevious},
        {"reset", &escape->btnResetEdit},     {"ok", &escape->btnOKEdit}};
    for (const auto& [name, field] : fields) {
      // A screen has only some of these buttons; an unset field is skipped.
      if (!*field) continue;
      (*field)->node()->SetActive(true);
      (*field)->onClick.AddListener([this, name = name] { pressed.push_back(name); });
    }
  }
  // The main menu keeps its escape button on a node of its own, so that one is tried first and the
  // other screens fall through to `Aplikacija`.
  static EscapeButton* Escape() {
    if (auto* menu = Get<EscapeButton>("AplikacijaMenu")) return menu;
    return Get<EscapeButton>("Aplikacija");
  }
  std::vector<std::string> pressed;
};

TEST_F(BackKey, EachStatePressesItsButton) {
  // `dreaming` and the empty state have no button, so the key must press nothing there.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"chapters", {"chapters"}}, {"options", {"options"}}, {"name", {"name"}}, {"moments", {"moments"}},
      {"map", {"map"}},           {"dreaming", {}},         {"", {}}};
  Open("MainMenu");
  for (const auto& [state, buttons] : cases) {
    // Reopened for each case, so that listeners and shown panels do not carry over from the case
    // before.
    Open("MainMenu");
    Spy();
    for (const char* panel : {"Chapters", "Maps", "Options", "InsertName", "Moments"})
      Find(std::string("Canvas/") + panel)->SetActive(true);
    Escape()->SetStateToEscape(state);
    pressed.clear();
    PressBack();
    EXPECT_EQ(pressed, buttons) << "state " << state;
  }
}

TEST_F(BackKey, TheScreensStartingStatesLeaveGoHomeAndResetThenConfirm) {
  Open("MainMenu");
  EXPECT_EQ(Escape()->StateToEscape(), "exit");
  // Drops the calls made while the menu opened, leaving just the one caused by the key.
  host->calls.clear();
  PressBack();
  EXPECT_EQ(HostCalls("startAction"), std::vector<std::string>{"Exit"});

  PutCursor(0, 0);
  Open("scene_1");
  EXPECT_EQ(Escape()->StateToEscape(), "story");
  ASSERT_TRUE(Escape()->btnHome) << "the story screen's home button is found by its path";
  Spy();
  PressBack();
  EXPECT_EQ(pressed, std::vector<std::string>{"home"});

  Open("EditorCharacter");
  EXPECT_EQ(Escape()->StateToEscape(), "editor");
  pressed.clear();
  Spy();
  PressBack();
  // The vectors compare in order, so confirming before resetting would fail.
  EXPECT_EQ(pressed, (std::vector<std::string>{"reset", "ok"}));
}

TEST_F(BackKey, AnOpenPopUpTakesTheKeyFirst) {
  Open("MainMenu");
  Spy();
  // With this state alone the key would press `options`; its absence below shows that the pop-up
  // comes first.
  Escape()->SetStateToEscape("options");
  auto* popUp = Get<PopUpManager>("Canvas/PopUp");
  popUp->ShowUpdate();
  Run(10);
  PressBack();
  EXPECT_EQ(pressed, std::vector<std::string>{"update"});
  pressed.clear();
  popUp->ShowFinishPrevious();
  Run(10);
  PressBack();
  EXPECT_EQ(pressed, std::vector<std::string>{"previous"});
  // Neither exit showing: nothing at all.
  pressed.clear();
  popUp->ShowPopUpMenu();
  popUp->DisableAll();
  Run(10);
  platform::LogCapture log;
  PressBack();
  EXPECT_TRUE(pressed.empty());
  // Proves that the pop-up's branch ran, so the empty list does not merely mean that the key went
  // unnoticed.
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "Radimo escape za popUp!!!"));
}

TEST_F(BackKey, ATextBeingTypedKeepsTheKey) {
  Open("MainMenu");
  Spy();
  Escape()->SetStateToEscape("name");
  platform::Node* field = Find("Canvas")->CreateChild("Field");
  auto* input = field->AddComponent<platform::InputField>();
  input->ActivateInputField();
  // Without focus the key would press `name`, and the failure would point at the wrong cause.
  ASSERT_TRUE(platform::InputField::AnyFocused());
  PressBack();
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
