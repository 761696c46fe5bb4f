#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

using namespace platform;
using bridgetest::BridgeTest;

namespace {

const char* kButtonScreen = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Button" stretch="true"><component type="Image"/><component type="Button"/></node>
  </node>
</screen>)xml";

const Vec2 kCentre{960, 540};

}  // namespace

TEST_F(BridgeTest, EveryGatedQueryAnswersNothingWhileTheGateIsClosed) {
  RawInput::KeyEvent(Key::Space, true);
  RawInput::MouseButton(0, true, {100, 200});
  RawInput::FingerDown(1, {300, 400});
  Step();
  ASSERT_TRUE(Input::GetKey(Key::Space) && Input::GetKeyDown(Key::Space));
  ASSERT_TRUE(Input::GetMouseButton(0) && Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  Input::CloseGate();
  EXPECT_TRUE(Input::overRideNeeded());
  EXPECT_FALSE(Input::GetKey(Key::Space) || Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetMouseButton(0) || Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::touches().empty());
  const Touch none = Input::GetTouch(0);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_EQ(none.phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));  // not gated

  // Releases while closed are not seen; opening shows the frame as it is.
  RawInput::KeyEvent(Key::Space, false);
  RawInput::MouseButton(0, false, {100, 200});
  Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::Space) || Input::GetMouseButtonUp(0));
  Input::OpenGate();
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_TRUE(Input::GetKeyUp(Key::Space) && Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(5).fingerId, -1);  // out of range
}

TEST_F(BridgeTest, ClosingTheGateTurnsTheInterfaceOffAndOpeningTurnsItBackOn) {
  ASSERT_TRUE(Load(kButtonScreen));
  int clicks = 0;
  Find("Canvas/Button")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  auto* es = Find("EventSystem")->GetComponent<EventSystem>();
  Tap(kCentre);
  ASSERT_EQ(clicks, 1);

  Input::CloseGate();
  EXPECT_FALSE(es->enabled());
  EXPECT_EQ(EventSystem::current(), nullptr);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  // A second close keeps the event system it remembered (none is current now).
  Input::CloseGate();
  Input::OpenGate();
  EXPECT_TRUE(es->enabled());
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);

  // Opening an open gate does nothing: it does not touch an event system
  // that something else turned off.
  es->SetEnabled(false);
  Input::OpenGate();
  EXPECT_FALSE(es->enabled());
}

TEST_F(BridgeTest, OpeningAfterTheEventSystemWasDestroyedOnlyOpensTheGate) {
  ASSERT_TRUE(Load(kButtonScreen));
  Input::CloseGate();
  ASSERT_TRUE(Load(kButtonScreen));  // a new screen with its own event system
  Step();
  auto* fresh = Find("EventSystem")->GetComponent<EventSystem>();
  fresh->SetEnabled(false);
  Input::OpenGate();
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_FALSE(fresh->enabled());  // the remembered one is gone; the new one is not its stand-in
}
