#pragma once
// Night mode's light, on the first child of the level's flashlight holder:
// the scene is dark but for this patch of light, and only the objects it
// lights can be picked. A press held for a fifth of a second (or a second
// finger) makes the light follow: a fifth of the screen height above a
// finger, so the finger does not cover it, and right under the mouse
// pointer. It keeps the list of objects whose touch areas its trigger box
// overlaps, and glides onto the hinted object when a hint is used. It acts
// only while the level runs (GameplayManager::gameStarted).
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/world/physics2d.h"

namespace platform {
class Node;
}

namespace Hidden {

class ObjectProperties;

class FlashLightControler : public platform::Behaviour, public platform::TriggerHandler2D {
 public:
  static constexpr double holdSeconds = 0.2;
  // The hint glide ends this close to the object (world units).
  static constexpr float hintArrival = 0.2f;
  static constexpr float hintDraggingSpeed = 5;

  // Screen fields: the follow rate, the light and the dark parts around it.
  float draggingSpeed = 8;
  platform::Ref<platform::Node> middlePart, leftPart, rightPart, topPart, bottomPart;

  bool isHoldingItem = false;
  platform::Vec3 startPosition;
  // Screen pixels (y up) from a finger to the light.
  platform::Vec3 offsetVector;
  std::vector<platform::Ref<ObjectProperties>> objectsInsideFlashlight;
  bool canMove = false;
  platform::Vec3 hintObjectPosition;

  // Whether the object is lit now.
  bool IsLit(const ObjectProperties& object) const;
  // Glides the light onto hintObjectPosition; it then follows at its own rate again.
  void GoToHintObject();
  void CanMoveSetToTrue() { canMove = true; }
  // Where the light heads for a touch at `topLeft` (reference pixels, y down)
  // by `fingerId` (0: the mouse), at the light's own depth.
  platform::Vec3 TargetFor(platform::Vec2 topLeft, int fingerId) const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(platform::BoxCollider2D& other) override { Lit(other); }
  void OnTriggerStay2D(platform::BoxCollider2D& other) override { Lit(other); }
  void OnTriggerExit2D(platform::BoxCollider2D& other) override;

 private:
  void Lit(platform::BoxCollider2D& other);
  void FrameWithDarkParts();
  platform::Routine HintGlide();
  float templateSpeed_ = 8;
};

}  // namespace Hidden
