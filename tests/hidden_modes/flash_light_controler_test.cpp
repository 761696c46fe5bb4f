// Night mode's light on the demo's level: only what it lights can be
// found, a quick tap never moves it, a held press (or a second finger) makes
// it follow, and a hint takes it onto the hinted object.
#include "hidden_modes/flash_light_controler.h"

#include <gtest/gtest.h>

#include "../hidden/level_fixture.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/world/camera.h"

namespace {

using Hidden::FlashLightControler;
using Hidden::ObjectProperties;
using platform::RawInput;
using platform::Vec2;
using platform::Vec3;

class NightMode : public level_testing::LevelTest {
 protected:
  void SetUp() override { OpenLevel(3); }  // the museum at night
  FlashLightControler& Light() { return *Level().FlashLight(); }
  Vec3 At() { return Light().node()->position(); }
  // An offered object the light does not reach, or null.
  ObjectProperties* Unlit() {
    for (auto& object : Level().currentHiddenObjects)
      if (!Light().IsLit(*object)) return object.get();
    return nullptr;
  }
};

TEST_F(NightMode, AnOfferedObjectOutsideTheLightIsAMissAndTheHintLightsIt) {
  ASSERT_EQ(Level().gameMode, Hidden::GameplayManager::kModeFlashlight);
  ObjectProperties* object = Unlit();
  ASSERT_NE(object, nullptr);
  const Vec2 point = VisiblePoint(*object);
  const Vec3 before = At();
  Tap(point);
  EXPECT_EQ(Events("miss").size(), 1u);
  EXPECT_TRUE(Events("find").empty());
  EXPECT_EQ(At(), before) << "a quick tap leaves the light where it is";
  // The hint glides the light onto the object; the tap then finds it.
  Manager().SetCoins(1000);
  Level().hintedObject = object;
  Level().hintedObjectIndex = 0;
  for (size_t i = 0; i < Level().currentHiddenObjects.size(); ++i)
    if (Level().currentHiddenObjects[i].get() == object) Level().hintedObjectIndex = static_cast<int>(i);
  Level().HintButtonPressed();
  RunSeconds(2);
  EXPECT_EQ(At(), object->node()->position());
  EXPECT_FLOAT_EQ(Light().draggingSpeed, 8) << "it follows at its own rate again";
  EXPECT_TRUE(Light().IsLit(*object));
  Tap(VisiblePoint(*object));
  EXPECT_EQ(Events("find").size(), 1u);
}

TEST_F(NightMode, AHeldPressMakesTheLightFollowAFifthOfTheScreenAboveAFinger) {
  const Vec2 finger{1400, 700};
  RawInput::FingerDown(1, finger);
  Run(6);  // a tenth of a second: not yet
  EXPECT_FALSE(Light().canMove);
  RunSeconds(2);
  EXPECT_TRUE(Light().canMove);
  const Vec3 target = Light().TargetFor(finger, 1);
  EXPECT_NEAR(At().x, target.x, 0.05);
  EXPECT_NEAR(At().y, target.y, 0.05);
  const platform::Camera& cam = *platform::Camera::main();
  const Vec3 screen = cam.WorldToScreenPoint(At());
  EXPECT_NEAR(platform::Camera::TopLeftFromScreen({screen.x, screen.y}).y, finger.y - 1080 / 5, 3);
  RawInput::FingerUp(1, finger);
  Run(2);
  EXPECT_FALSE(Light().canMove);
  EXPECT_TRUE(Events("find").empty() && Events("miss").empty()) << "a held press is no pick";
  // Under the mouse pointer itself; with a second finger at once.
  EXPECT_EQ(Light().TargetFor(finger, 0).y, cam.ScreenToWorldPoint({1400, 1080 - 700, 0}).y);
  const Vec3 resting = At();
  RawInput::FingerDown(1, {300, 300});
  RawInput::FingerDown(2, {500, 300});
  Run(3);
  EXPECT_LT(At().x, resting.x);
}

TEST_F(NightMode, ObjectsLeaveTheLitListWhenTheLightMovesAway) {
  ObjectProperties* object = Unlit();
  ASSERT_NE(object, nullptr);
  Light().node()->SetPosition(object->node()->position());
  Run(2);
  EXPECT_TRUE(Light().IsLit(*object));
  Light().node()->SetPosition(object->node()->position() + Vec3{12, 0, 0});
  Run(2);
  EXPECT_FALSE(Light().IsLit(*object));
}

}  // namespace
