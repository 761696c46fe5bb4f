#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/core/time.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

// Three buttons round the screen's centre and a hidden one in the top row
// between Left and Right. Screen centres: Left 460,390; Right 1560,340;
// Low 360,790; Hidden 960,340.
const char* kScreen = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Log"><component type="UiTest.Recorder"><field name="label" value="log"/></component></node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Left" size="200,120" anchoredPos="-500,150"><component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(left)"/></component></node>
    <node name="Right" size="200,120" anchoredPos="600,200"><component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(right)"/></component></node>
    <node name="Low" size="200,120" anchoredPos="-600,-250"><component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(low)"/></component></node>
    <node name="Hidden" size="200,120" anchoredPos="0,200" active="false"><component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(hidden)"/></component></node>
  </node>
</screen>)xml";

class FocusTest : public UiTest {
 protected:
  FocusTest() : renderer(std::make_unique<OffscreenBackend>(480, 270)) {}
  void Press(Key key) {
    RawInput::KeyEvent(key, true);
    runtime.Step();
    RawInput::KeyEvent(key, false);
    runtime.Step();
  }
  Node* Focused() {
    Button* b = EventSystem::current()->focus().focused();
    return b ? b->node() : nullptr;
  }
  // The screen bounds of the ring's light line in the last frame, or nothing.
  std::optional<Rect> Ring() {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    for (const DrawQuad& q : renderer.lastList().quads()) {
      if (!(q.color == FocusNavigator::kRingColor) || q.texture) continue;
      any = true;
      for (Vec2 c : q.corners) x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    if (!any) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
  Renderer renderer;
};

}  // namespace

TEST_F(FocusTest, DirectionsMoveTheFocusToTheNearestShownButtonThatWay) {
  ASSERT_TRUE(Load(kScreen));
  EXPECT_EQ(Focused(), nullptr);
  // The first press focuses the button nearest the centre; the hidden one is not counted.
  Press(Key::Right);
  EXPECT_EQ(Focused(), Find("Canvas/Left"));
  struct Step {
    Key key;
    const char* then;
  };
  const Step steps[] = {
      {Key::Right, "Canvas/Right"},   // past the hidden one
      {Key::Right, "Canvas/Right"},   // nothing further: the focus stays
      {Key::PadLeft, "Canvas/Left"},  // the pad's directions move it too
      {Key::Down, "Canvas/Low"},
      {Key::PadRight, "Canvas/Right"},  // Left is nearer but lies more up than right
      {Key::Left, "Canvas/Left"},
      {Key::Up, "Canvas/Left"},       // Right is a little higher, but far more to the side
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(Focused(), Find(s.then)) << s.then;
  }
  // Once shown, the middle button is on the way.
  Find("Canvas/Hidden")->SetActive(true);
  Press(Key::Right);
  EXPECT_EQ(Focused(), Find("Canvas/Hidden"));
  // A focused button that hides loses the focus.
  Find("Canvas/Hidden")->SetActive(false);
  EXPECT_EQ(Focused(), nullptr);
  // Nor can one that cannot be pressed take it.
  Get<Button>("Canvas/Right")->interactable = false;
  Press(Key::PadDown);
  EXPECT_EQ(Focused(), Find("Canvas/Left"));
  Press(Key::Right);
  EXPECT_EQ(Focused(), Find("Canvas/Left"));
}

TEST_F(FocusTest, ConfirmPressesOnlyTheFocusedButtonAndMarksTheKeyTaken) {
  ASSERT_TRUE(Load(kScreen));
  // Nothing focused: the keys press nothing and stay free for the screen.
  Press(Key::PadA);
  Press(Key::Enter);
  EXPECT_TRUE(log().empty());
  Press(Key::Down);  // focuses Left
  for (Key key : {Key::PadA, Key::Enter, Key::Space}) {
    RawInput::KeyEvent(key, true);
    runtime.Step();
    EXPECT_TRUE(FocusNavigator::ConfirmTaken());
    RawInput::KeyEvent(key, false);
    runtime.Step();
    EXPECT_FALSE(FocusNavigator::ConfirmTaken());
  }
  EXPECT_EQ(log(), (std::vector<std::string>{"log:left", "log:left", "log:left"}));
  // A tap hides the focus: pointers and keys do not fight over it.
  Tap({1560, 340});
  EXPECT_EQ(Focused(), nullptr);
  log().clear();
  Press(Key::PadA);
  EXPECT_TRUE(log().empty());
}

TEST_F(FocusTest, ReservedArrowKeysLeaveTheFocusToThePad) {
  ASSERT_TRUE(Load(kScreen));
  FocusNavigator::ReserveArrowKeys(true);
  Press(Key::Right);
  EXPECT_EQ(Focused(), nullptr);
  Press(Key::PadRight);
  EXPECT_EQ(Focused(), Find("Canvas/Left"));
  Press(Key::Right);
  EXPECT_EQ(Focused(), Find("Canvas/Left"));
  FocusNavigator::ReserveArrowKeys(false);
  Press(Key::Right);
  EXPECT_EQ(Focused(), Find("Canvas/Right"));
}

TEST_F(FocusTest, TheRingIsDrawnRoundTheFocusedButtonAndFollowsIt) {
  ASSERT_TRUE(Load(kScreen));
  runtime.Step();
  EXPECT_FALSE(Ring());
  const float out = FocusNavigator::kRingGap + FocusNavigator::kRingWidth;
  auto expectRound = [&](float cx, float cy) {
    const std::optional<Rect> ring = Ring();
    ASSERT_TRUE(ring);
    EXPECT_NEAR(ring->x, cx - 100 - out, 1.5f);
    EXPECT_NEAR(ring->y, cy - 60 - out, 1.5f);
    EXPECT_NEAR(ring->width, 200 + 2 * out, 3);
    EXPECT_NEAR(ring->height, 120 + 2 * out, 3);
  };
  Press(Key::Right);
  expectRound(460, 390);
  Press(Key::Right);
  expectRound(1560, 340);
  // It goes with the focus.
  Find("Canvas/Right")->SetActive(false);
  runtime.Step();
  EXPECT_FALSE(Ring());
}

TEST_F(FocusTest, TheRingOfAScreenWideButtonStaysOnTheScreen) {
  // The story's tap-anywhere Next covers the screen; its ring must be seen.
  ASSERT_TRUE(Load(R"xml(<screen>
    <node name="EventSystem"><component type="EventSystem"/></node>
    <node name="Canvas"><component type="Canvas"/>
      <node name="Next" stretch="true"><component type="Image"/><component type="Button"/></node>
    </node>
  </screen>)xml"));
  Press(Key::Down);
  ASSERT_EQ(Focused(), Find("Canvas/Next"));
  const std::optional<Rect> ring = Ring();
  ASSERT_TRUE(ring);
  EXPECT_GE(ring->x, 0);
  EXPECT_GE(ring->y, 0);
  EXPECT_LE(ring->x + ring->width, 1920);
  EXPECT_LE(ring->y + ring->height, 1080);
  EXPECT_GT(ring->width, 1900) << "still round the whole button";
}
