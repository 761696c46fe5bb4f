/*
 * Sends the component's methods by name, the way an animation event would, and checks what becomes
 * of the marker. The screen holds a Marker with a Graphics child that carries the component. Each
 * event goes to the child, while the effects are read from its parent: position, active flag or
 * existence.
 */
#include "hidden_modes/animation_events.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/screen_loader.h"

using namespace platform;

namespace {

class AnimationEventsTest : public ::testing::Test {
 protected:
  AnimationEventsTest() {
    ResetProcessState();
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="Marker" anchoredPos="300,200"><node name="Graphics"><component type="Hidden.AnimationEvents"/></node></node>
    </node></screen>)xml",
                                      error))
        << error;
  }
  ~AnimationEventsTest() override { ResetProcessState(); }

  // What an animation's key frame does: the method by name on the animated node.
  void Event(const char* method) {
    // Exactly one receiver must take the call. A failed ASSERT leaves only this helper, and the
    // test itself goes on.
    ASSERT_EQ(SendMessage(*SceneManager::Find("Canvas/Marker/Graphics"), method, {}, true), 1) << method;
  }
  // Looked up afresh on each call, because a stored pointer would dangle once DestroyParrent has
  // taken effect.
  Node* Marker() { return SceneManager::Find("Canvas/Marker"); }

  Runtime runtime;
  ScreenLoader loader;
};

TEST_F(AnimationEventsTest, FinishedMarkersAreParkedOffScreen) {
  Event("HintAnimationTransformPosition");
  EXPECT_EQ(Marker()->rect.anchoredPosition.x, -2200);
  EXPECT_EQ(Marker()->rect.anchoredPosition.y, 0);
  EXPECT_TRUE(Marker()->activeSelf()) << "the hint marker stays shown";

  // Moved away from the parking place, or the checks below would pass on the first event's result.
  Marker()->rect.anchoredPosition = {10, 20};
  Event("MissAndHitEndAnimationTransformPosition");
  EXPECT_EQ(Marker()->rect.anchoredPosition.x, -2200);
  EXPECT_EQ(Marker()->rect.anchoredPosition.y, 0);
  EXPECT_FALSE(Marker()->activeSelf()) << "back in its pool";
}

TEST_F(AnimationEventsTest, DestroyParrentRemovesTheParentAtTheEndOfTheFrame) {
  Event("DestroyParrent");
  ASSERT_NE(Marker(), nullptr);
  runtime.Run(1);
  EXPECT_EQ(Marker(), nullptr);
  EXPECT_NE(SceneManager::Find("Canvas"), nullptr);
}

}  // namespace
