// The level screen's panels and pop-ups: one pop-up at a time, fully open
// half a second after the request, closed 0.16 s after the close.
#include <gtest/gtest.h>

#include <string>

#include "hidden/menu.h"
#include "hidden/menu_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/text.h"

namespace {

using Hidden::Menu;
using Hidden::MenuManager;
using platform::Node;
using platform::SceneManager;

// Pause and Video are active in the markup and listed as disabled objects, so it is up to the
// manager to hide them at the start. Finished is inactive from the outset and is not in that list.
// None of these panels has an animator, unlike the pop-up in the slow frame test. The deep nesting
// under the message pop-up matches the paths by which its two texts are looked up.
constexpr const char* kScreen = R"xml(<screen>
  <node name="Canvas">
    <component type="Hidden.MenuManager">
      <field name="currentMenu" ref="Canvas/GameplayPanel"/>
      <field name="disabledObjects"><item ref="Canvas/Pause"/><item ref="Canvas/Video"/></field>
    </component>
    <node name="GameplayPanel"><component type="Hidden.Menu"/></node>
    <node name="Finished" active="false"><component type="Hidden.Menu"/></node>
    <node name="Pause"><component type="Hidden.Menu"/></node>
    <node name="Video"><component type="Hidden.Menu"/></node>
    <node name="PopUps">
      <node name="PopUpMessage" active="false"><component type="Hidden.Menu"/>
        <node name="AnimationHolder"><node name="Body">
          <node name="HeaderHolder"><node name="TextHeader"><component type="Text"/></node></node>
          <node name="ContentHolder"><node name="TextBG"><node name="TextMessage"><component type="Text"/></node></node></node>
        </node></node>
      </node>
    </node>
  </node>
</screen>)xml";

class MenuManagerTest : public ::testing::Test {
 protected:
  MenuManagerTest() {
    platform::ResetProcessState();
    platform::PlayerPrefs::UseMemory();
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(kScreen, error, "Level")) << error;
    // One frame runs before the tests begin, so the manager has already done its start-up work on
    // the panels.
    runtime.Step();
    manager = SceneManager::Find("Canvas")->GetComponent<MenuManager>();
  }
  ~MenuManagerTest() override { platform::ResetProcessState(); }

  static Node* N(const char* path) { return SceneManager::Find(path); }
  // The path must exist and carry a Menu, as nothing is checked here. Inactive panels are found
  // too, which the tests rely on.
  static bool Open(const char* path) { return N(path)->GetComponent<Menu>()->IsOpen(); }
  // Rounds to the nearest whole frame: 0.45 s is 27 frames and 0.1 s is 6.
  void Seconds(double s) { runtime.Run(static_cast<int>(s * 60 + 0.5)); }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  MenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, TheScreenStartsOnItsPanelWithTheOthersHidden) {
  EXPECT_TRUE(N("Canvas/GameplayPanel")->activeSelf());
  EXPECT_TRUE(Open("Canvas/GameplayPanel"));
  // Since the markup leaves both panels active, finding them inactive shows that the manager has
  // hidden them.
  EXPECT_FALSE(N("Canvas/Pause")->activeSelf());
  EXPECT_FALSE(N("Canvas/Video")->activeSelf());
  // Showing a panel also closes and hides the current one, then takes its place as the current
  // menu.
  manager->ShowMenu(N("Canvas/Finished"));
  EXPECT_FALSE(N("Canvas/GameplayPanel")->activeSelf());
  EXPECT_FALSE(Open("Canvas/GameplayPanel"));
  EXPECT_TRUE(N("Canvas/Finished")->activeSelf());
  EXPECT_TRUE(Open("Canvas/Finished"));
  EXPECT_EQ(manager->currentMenu.get(), N("Canvas/Finished")->GetComponent<Menu>());
}

TEST_F(MenuManagerTest, OnePopUpAtATimeAndFullyOpenAfterHalfASecond) {
  manager->ShowPopUpMenu(N("Canvas/Pause"));
  EXPECT_TRUE(manager->popupOpened);
  EXPECT_TRUE(N("Canvas/Pause")->activeSelf());
  manager->ShowPopUpMenu(N("Canvas/Video"));  // dropped
  EXPECT_FALSE(N("Canvas/Video")->activeSelf());
  // 27 frames are still short of the 30 in half a second; the 6 after them make 33 and carry the
  // pop-up past it.
  Seconds(0.45);
  EXPECT_FALSE(manager->popupFullyOpened);
  Seconds(0.1);
  EXPECT_TRUE(manager->popupFullyOpened);

  manager->ClosePopUpMenu(N("Canvas/Pause"));
  // The menu counts as closed at once, but its node stays active until the closing time has run
  // out, as the checks below show.
  EXPECT_FALSE(Open("Canvas/Pause"));
  Seconds(0.1);
  manager->ShowPopUpMenu(N("Canvas/Video"));  // still within 0.16 s of the close: dropped
  EXPECT_FALSE(N("Canvas/Video")->activeSelf());
  EXPECT_TRUE(N("Canvas/Pause")->activeSelf());
  // Now 0.2 s after the close, so the closing is over. The dropped request was not queued either:
  // nothing is open until Video is asked for again.
  Seconds(0.1);
  EXPECT_FALSE(manager->popupOpened);
  EXPECT_FALSE(manager->popupFullyOpened);
  EXPECT_FALSE(N("Canvas/Pause")->activeSelf());
  manager->ShowPopUpMenu(N("Canvas/Video"));
  EXPECT_TRUE(N("Canvas/Video")->activeSelf());
  EXPECT_TRUE(Open("Canvas/Video"));
}

TEST_F(MenuManagerTest, APopUpClosedBeforeItsHalfSecondNeverCountsAsFullyOpen) {
  manager->ShowPopUpMenu(N("Canvas/Pause"));
  Seconds(0.1);
  manager->ClosePopUpMenu(N("Canvas/Pause"));
  // 0.2 s is longer than the closing time, so the next request is accepted rather than dropped.
  Seconds(0.2);
  // The next pop-up's half second starts at its own request.
  manager->ShowPopUpMenu(N("Canvas/Video"));
  // This is 0.6 s after the first request but 0.3 s after the second. A timer left over from the
  // first pop-up would have run out at 0.5 s and set the flag by now.
  Seconds(0.3);
  EXPECT_FALSE(manager->popupFullyOpened);
  // 0.55 s after the second request, so its own half second is over.
  Seconds(0.25);
  EXPECT_TRUE(manager->popupFullyOpened);
}

TEST_F(MenuManagerTest, MessagesFillTheMessagePopUpAndAnEmptySceneNameLoadsNothing) {
  // The first argument goes to the header and the second to the body, and the call also activates
  // the pop-up, which starts hidden.
  manager->ShowPopUpMessage("Oops", "No coins left");
  EXPECT_EQ(N("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader")
                ->GetComponent<platform::Text>()->text, "Oops");
  EXPECT_EQ(N("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage")
                ->GetComponent<platform::Text>()->text, "No coins left");
  EXPECT_TRUE(N("Canvas/PopUps/PopUpMessage")->activeSelf());

  // The capture has to exist before the call in order to see its message.
  platform::LogCapture log;
  manager->LoadScene("");
  // Gives a load put off to the next frame the chance to happen, so the scene name check below
  // would notice one.
  runtime.Step();
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "Can't load scene: Level name to set"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
}

// A clock whose next frame may be long, as a window's can be.
class SettableClock : public platform::Clock {
 public:
  // The same value is returned for each frame until a test changes it, so a single long frame
  // means setting it back afterwards.
  double NextDelta() override { return next; }
  double next = 1.0 / 60;
};

// A pop-up closed and opened again: a long frame right after the reopening
// carries its closing animation to its end, which must not hide it now.
TEST(MenuManagerSlowFrames, APopUpReopenedRightAfterItsCloseStaysShown) {
  // This test has no fixture, so it resets the process state itself at both ends. The inner block
  // destroys the runtime and the loader before the closing reset.
  platform::ResetProcessState();
  platform::PlayerPrefs::UseMemory();
  platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  {
    auto owned = std::make_unique<SettableClock>();
    // The runtime takes over ownership of the clock, and this pointer is kept to change the frame
    // length while the runtime lives.
    SettableClock* clock = owned.get();
    platform::Runtime runtime(std::move(owned));
    platform::ScreenLoader loader;
    std::string error;
    // This pop-up has an animator, so closing it plays an animation that can still be under way
    // when it is opened again.
    ASSERT_TRUE(loader.LoadFromString(R"xml(<screen><node name="Canvas">
      <component type="Hidden.MenuManager"/>
      <node name="PopUp" active="false">
        <component type="CanvasGroup"/>
        <component type="Animator"><field name="controller" value="Animations/PanelOpen"/></component>
        <component type="Hidden.Menu"/>
      </node></node></screen>)xml", error, "Level")) << error;
    runtime.Step();
    auto* manager = SceneManager::Find("Canvas")->GetComponent<MenuManager>();
    Node* popUp = SceneManager::Find("Canvas/PopUp");
    manager->ShowPopUpMenu(popUp);
    // One second, well past the half second a pop-up needs to be fully open.
    runtime.Run(60);
    manager->ClosePopUpMenu(popUp);
    // Stops at the first frame in which the pop-up is hidden, so that the reopening follows
    // directly. The limit of 60 frames keeps a pop-up that never hides from hanging the test.
    for (int i = 0; i < 60 && popUp->activeSelf(); ++i) runtime.Step();
    ASSERT_FALSE(popUp->activeSelf());
    manager->ShowPopUpMenu(popUp);
    // One frame of 0.1 s covers as much time as six normal ones, enough to carry leftover closing
    // work to its end in a single step.
    clock->next = 0.1;
    runtime.Step();
    clock->next = 1.0 / 60;
    // Another half second at the normal rate, so that a late hide would also be noticed.
    runtime.Run(30);
    EXPECT_TRUE(popUp->activeSelf()) << "the pop-up the manager counts open shows";
    EXPECT_TRUE(manager->popupOpened);
  }
  platform::ResetProcessState();
}

}  // namespace
