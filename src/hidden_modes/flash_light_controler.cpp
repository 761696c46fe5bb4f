/*
 * Moves the light toward a held touch or a hinted object and keeps the list of objects it covers.
 * Start stores the follow rate and places the dark parts, Update eases the light toward
 * TargetFor's point, and the trigger callbacks fill and empty the list that IsLit searches. Update
 * and HintGlide share draggingSpeed: the glide swaps in its own rate and puts back the one saved
 * by Start. hintObjectPosition has to be set before GoToHintObject is called.
 */
#include "hidden_modes/flash_light_controler.h"

#include <algorithm>
#include <cmath>

#include "bridge/input.h"
#include "hidden/gameplay_manager.h"
#include "hidden/object_properties.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace Hidden {

using platform::Camera;
using platform::Node;
using platform::Ref;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

namespace {

// The touch area is expected two levels below the node that carries the ObjectProperties; a
// grandparent without one gives null.
ObjectProperties* ObjectOf(platform::BoxCollider2D& collider) {
  Node* parent = collider.node()->parent();
  Node* grandparent = parent ? parent->parent() : nullptr;
  return grandparent ? grandparent->GetComponent<ObjectProperties>() : nullptr;
}

Vec2 HalfSize(const Ref<Node>& part) {
  const auto* sprite = part ? part->GetComponent<platform::SpriteRenderer>() : nullptr;
  return sprite ? sprite->bounds().extents() : Vec2{};
}

float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool OverInterface(int fingerId) {
  const platform::EventSystem* events = platform::EventSystem::current();
  return events && events->IsPointerOverGameObject(fingerId);
}

}  // namespace

void FlashLightControler::Start() {
  objectsInsideFlashlight.clear();
  isHoldingItem = false;
  startPosition = node()->localPosition;
  offsetVector = {0, static_cast<float>(static_cast<int>(Camera::kScreenHeight) / 5), 0};
  templateSpeed_ = draggingSpeed;
  FrameWithDarkParts();
}

void FlashLightControler::FrameWithDarkParts() {
  // The dark parts are children of the light and move with it; they are
  // placed around the light while it stands at the origin.
  const Vec2 light = HalfSize(middlePart);
  const auto place = [](const Ref<Node>& part, Vec3 at) {
    if (part) part->SetPosition(at);
  };
  // Each centre lies half the light plus half the part away, so the edges meet: with half widths 2
  // and 5 the left part is centred at -7 and ends at -2.
  place(leftPart, {-(light.x + HalfSize(leftPart).x), 0, 0});
  place(rightPart, {light.x + HalfSize(rightPart).x, 0, 0});
  place(bottomPart, {0, -(light.y + HalfSize(bottomPart).y), 0});
  place(topPart, {0, light.y + HalfSize(topPart).y, 0});
}

Vec3 FlashLightControler::TargetFor(Vec2 topLeft, int fingerId) const {
  const Camera* cam = Camera::main();
  if (cam == nullptr) return node()->position();
  Vec2 screen = Camera::ScreenFromTopLeft(topLeft);
  // A finger would cover the light; the mouse pointer does not.
  if (fingerId != 0) screen = screen + offsetVector.xy();
  Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = node()->position().z;
  return world;
}

void FlashLightControler::Update() {
  if (!GameplayManager::gameStarted) return;
  const int touches = Input::touchCount();
  if (touches == 0) {
    // Each new press has to be held again; this also undoes a timer that fires after the finger
    // has lifted.
    canMove = false;
    return;
  }
  const platform::Touch first = Input::GetTouch(0);
  if (OverInterface(first.fingerId) || touches > 2) return;
  // Two touches skip the hold and move the light at once, toward the first touch.
  if (touches == 1 && !canMove) {
    if (first.phase == TouchPhase::Began) {
      // Drops the timer of an earlier short press, which would otherwise cut this hold short.
      CancelInvoke("CanMoveSetToTrue");
      Invoke("CanMoveSetToTrue", holdSeconds);
    }
    return;
  }
  const Vec3 at = node()->position();
  const Vec3 target = TargetFor(first.position, first.fingerId);
  // The cap stops the light from overshooting after a slow frame: at rate 8 a frame of 0.02 s
  // covers 0.16 of the way, while one of 0.2 s would give 1.6 and is cut to 1.
  const float t = std::min(draggingSpeed * platform::Time::deltaTime(), 1.0f);
  node()->SetPosition(at + (target - at) * t);
}

bool FlashLightControler::IsLit(const ObjectProperties& object) const {
  return std::any_of(objectsInsideFlashlight.begin(), objectsInsideFlashlight.end(),
                     [&](const Ref<ObjectProperties>& r) { return r.get() == &object; });
}

// Runs on both enter and stay, so the list is searched first to hold an object only once.
void FlashLightControler::Lit(platform::BoxCollider2D& other) {
  ObjectProperties* object = ObjectOf(other);
  if (object && !IsLit(*object)) objectsInsideFlashlight.emplace_back(object);
}

void FlashLightControler::OnTriggerExit2D(platform::BoxCollider2D& other) {
  ObjectProperties* object = ObjectOf(other);
  // Also clears references whose object is gone.
  std::erase_if(objectsInsideFlashlight, [&](const Ref<ObjectProperties>& r) { return !r || r.get() == object; });
}

void FlashLightControler::GoToHintObject() {
  StopRoutine("HintGlide");
  StartRoutine("HintGlide", HintGlide());
}

platform::Routine FlashLightControler::HintGlide() {
  draggingSpeed = hintDraggingSpeed;
  while (Distance(node()->position(), hintObjectPosition) > hintArrival) {
    const Vec3 at = node()->position();
    const float t = std::min(draggingSpeed * platform::Time::deltaTime(), 1.0f);
    node()->SetPosition(at + (hintObjectPosition - at) * t);
    co_await platform::NextFrame();
  }
  // Taken from templateSpeed_ and not from the value found at the start, since a glide that
  // GoToHintObject stopped halfway leaves the hint rate behind.
  draggingSpeed = templateSpeed_;
  node()->SetPosition(hintObjectPosition);
}

namespace {
const bool registered = platform::RegisterType<FlashLightControler>(
    "Hidden.FlashLightControler", [](platform::TypeBuilder<FlashLightControler>& t) {
      t.Field("draggingSpeed", &FlashLightControler::draggingSpeed);
      t.Field("middlePart", &FlashLightControler::middlePart);
      t.Field("leftPart", &FlashLightControler::leftPart);
      t.Field("rightPart", &FlashLightControler::rightPart);
      t.Field("topPart", &FlashLightControler::topPart);
      t.Field("bottomPart", &FlashLightControler::bottomPart);
      t.Method("CanMoveSetToTrue", &FlashLightControler::CanMoveSetToTrue);
      t.Method("GoToHintObject", &FlashLightControler::GoToHintObject);
    });
}  // namespace

}  // namespace Hidden
