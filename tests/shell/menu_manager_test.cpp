// The panel switcher: panels replace one another, overlays open one at a time.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/ui/canvas_group.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"
#include "shell/pop_up_manager.h"
#include "shell_fixture.h"
#include "story/global_variables.h"

namespace {

using platform::Animator;

// The tests start from a main menu that has run ten frames, with the switcher taken from the
// Canvas node. The base class constructor runs first, so the store, the story book and the
// recording host are in place before Open is called here.
class Panels : public shell_testing::ShellTest {
 protected:
  Panels() {
    TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
    Open("MainMenu");
    Run(10);
    menus = Get<MenuManager>("Canvas");
  }
  static Animator* Overlay(const char* name) { return Get<Animator>(std::string("Canvas/") + name); }
  MenuManager* menus = nullptr;
};

TEST_F(Panels, TheMainMenuPanelReopensButAnotherCurrentPanelDoesNothing) {
  Menu* main = Get<Menu>("Canvas/MainMenu");
  EXPECT_EQ(menus->CurrentMenu.get(), main);
  EXPECT_TRUE(main->IsOpen());
  // Showing MainMenu while it is current counts as a new opening, so LastMenu and CurrentMenu
  // become the same panel.
  menus->ShowMenu(main);
  EXPECT_EQ(menus->LastMenu.get(), main) << "shown again";
  EXPECT_TRUE(main->IsOpen());

  Menu* options = Get<Menu>("Canvas/Options");
  menus->ShowMenu(options);
  EXPECT_EQ(menus->CurrentMenu.get(), options);
  EXPECT_FALSE(main->IsOpen());
  EXPECT_TRUE(options->IsOpen());
  // If this repeat were handled as it is for MainMenu, LastMenu would become Options and
  // ShowLastMenu below could not lead back to the main menu.
  menus->ShowMenu(options);
  EXPECT_EQ(menus->LastMenu.get(), main) << "a current panel other than MainMenu is left alone";
  Run(10);
  menus->ShowLastMenu();
  EXPECT_EQ(menus->CurrentMenu.get(), main);
  // A closed panel hides itself at the end of its closing.
  Run(10);
  EXPECT_FALSE(Find("Canvas/Options")->activeSelf());
}

TEST_F(Panels, TheEndOfAClosingHidesAPanelUnlessItWasOpenedAgain) {
  Menu* options = Get<Menu>("Canvas/Options");
  menus->ShowMenu(options);
  Run(10);
  // ResetObject looks at whether the panel is open at that moment. Here Options is open and the
  // call changes nothing; after ShowLastMenu the same call hides it at once, with no frames run.
  options->ResetObject();  // a closing's end event arriving late
  EXPECT_TRUE(Find("Canvas/Options")->activeSelf()) << "open panels stay shown";
  menus->ShowLastMenu();
  options->ResetObject();
  EXPECT_FALSE(Find("Canvas/Options")->activeSelf());
}

TEST_F(Panels, OverlaysOpenOneAtATimeAndASecondOpenCloses) {
  EXPECT_FALSE(Find("Canvas/Chapters")->activeSelf()) << "hidden when the screen opens";
  menus->PlayOpenAnimation(Overlay("Chapters"));
  EXPECT_TRUE(Find("Canvas/Chapters")->activeSelf());
  EXPECT_TRUE(IsOpen("Canvas/Chapters"));
  menus->PlayOpenAnimation(Overlay("Options"));
  EXPECT_FALSE(IsOpen("Canvas/Chapters"));
  EXPECT_TRUE(IsOpen("Canvas/Options"));
  EXPECT_EQ(menus->openObject.get(), Overlay("Options"));
  // Passing the open overlay again works as a toggle: openObject empties, but lastOpenObject keeps
  // the panel so that ShowLastAnimation can bring it back.
  menus->PlayOpenAnimation(Overlay("Options"));
  EXPECT_FALSE(IsOpen("Canvas/Options"));
  EXPECT_FALSE(menus->openObject);
  EXPECT_EQ(menus->lastOpenObject.get(), Overlay("Options"));
  menus->ShowLastAnimation();
  EXPECT_TRUE(IsOpen("Canvas/Options"));
}

TEST_F(Panels, AReopenClosesAndOpensAgainAfterTheRefreshDelay) {
  Animator* chapters = Overlay("Chapters");
  // Chapters is hidden when the screen opens, so it is activated by hand before its animator is
  // used.
  Find("Canvas/Chapters")->SetActive(true);
  menus->PlayReOpenAnimation(chapters);
  EXPECT_TRUE(chapters->GetBool("IsOpen"));
  menus->PlayReOpenAnimation(chapters);
  EXPECT_FALSE(chapters->GetBool("IsOpen"));
  // At 1/60 s a frame, 20 frames are about 0.33 s, still inside the half-second delay. The next 15
  // make 35 frames, about 0.58 s, which is past it.
  Run(20);
  EXPECT_FALSE(chapters->GetBool("IsOpen"));
  Run(15);
  EXPECT_TRUE(chapters->GetBool("IsOpen")) << "open again after half a second";
}

TEST_F(Panels, EveryOpenAndCloseOfAPanelIsToldButNotTheCover) {
  // Drops what the opening of the screen reported, so the list below holds only the calls of this
  // test.
  events.clear();
  menus->PlayOpenAnimation(Overlay("Chapters"));
  menus->PlayOpenAnimation(Overlay("Options"));
  menus->PlayOpenAnimation(Overlay("Options"));
  menus->PlayStopAnimation(Overlay("Options"));  // closed already: nothing to tell
  auto* popUp = Get<PopUpManager>("Canvas/PopUp");
  popUp->ShowUpdate();
  popUp->ClosePopUp();
  menus->ShowMenu(Get<Menu>("Canvas/InsertName"));
  // Closing the cover must add nothing, so InsertName's opening stays the last entry.
  menus->PlayStopSingleAnimaton(Get<Animator>("Canvas/Panel/TransitionCover"));
  // The first start's language panel was open: it goes first.
  EXPECT_EQ(Events("menu"),
            (std::vector<std::string>{"StartLanguage|closed", "Chapters|open", "Chapters|closed", "Options|open",
                                      "Options|closed", "PopUp|open", "PopUp|closed", "MainMenu|closed", "InsertName|open"}));
}

TEST_F(Panels, APanelTakesInputOnlyWhileOpen) {
  auto* group = Get<platform::CanvasGroup>("Canvas/Options");
  menus->PlayOpenAnimation(Overlay("Options"));
  Run(2);
  EXPECT_TRUE(group->interactable && group->blocksRaycasts);
  menus->PlayOpenAnimation(Overlay("Options"));
  Run(2);
  // The condition uses "or" where the open check uses "and": both flags must be on while open, and
  // both must be off once closed.
  EXPECT_FALSE(group->interactable || group->blocksRaycasts);
}

}  // namespace
