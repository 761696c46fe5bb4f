// The pop-ups at a find or a miss, and the placing of screen nodes (pop-ups,
// hint pointers) over points of the scene.
#include <algorithm>
#include <string>
#include <vector>

#include "hidden/gameplay_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"

namespace Hidden {

using platform::Camera;
using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace {

// The first pooled node that is not shown, or null.
Node* FirstFree(const std::vector<platform::Ref<Node>>& pool, size_t from = 0) {
  // Being inactive is the one mark of a free node, so whoever takes it must activate it before the
  // next search, or the same node is handed out again. Empty pool entries are skipped.
  for (size_t i = from; i < pool.size(); ++i)
    if (Node* n = pool[i].get(); n && !n->activeSelf()) return n;
  return nullptr;
}

// Does nothing when the node has no child or the first child has no animator.
void PlayOnFirstChild(Node& node, const std::string& state) {
  Node* first = node.childCount() > 0 ? node.child(0) : nullptr;
  if (auto* animator = first ? first->GetComponent<platform::Animator>() : nullptr) animator->Play(state);
}

Vec2 CanvasSize() {
  Node* canvas = platform::SceneManager::Find("Canvas");
  return canvas ? platform::RectTransformUtil::GetSize(*canvas) : Vec2{Camera::kScreenWidth, Camera::kScreenHeight};
}

}  // namespace

// An object without a pivot node is anchored at its own node.
Vec3 GameplayManager::AnchorOf(ObjectProperties& object) const {
  Node* pivot = object.node()->Find("AnimationHolder/Pivot");
  Node* at = pivot ? pivot : object.node();
  if (gameMode != kModeSceneParts) return at->position();
  // Scene parts sit on the screen: their anchor is a screen point (y up).
  const Vec2 screen = Camera::ScreenFromTopLeft(platform::RectTransformUtil::ScreenPosition(*at));
  return {screen.x, screen.y, 0};
}

// Anchored positions count from the middle of the canvas, while the viewport runs from 0 to 1,
// hence the half size taken off. On a canvas of 1000 by 600, viewport (0.75, 0.5) becomes (250,
// 0); in find the difference x is halved to 0.375 first and becomes -125. Without a main camera
// the node stays where it was.
void GameplayManager::SetObjectPositionToCanvasPosition(Node& obj, Vec3 worldPosition) {
  const Vec2 size = CanvasSize();
  const Camera* cam = Camera::main();
  if (cam == nullptr) return;
  Vec3 world = worldPosition;
  // Miss marks are given a world point in every mode.
  const bool missMark = obj.name() == "ObjectMissHolder" ||
                        (level_ && std::any_of(level_->missGraphicsPool.begin(), level_->missGraphicsPool.end(),
                                               [&](const platform::Ref<Node>& m) { return m.get() == &obj; }));
  // AnchorOf gives a screen point in this mode, so it has to be turned back into a world point
  // before the viewport step. Miss marks arrive as world points already, and a second conversion
  // would misplace them.
  if (gameMode == kModeSceneParts && !missMark)
    world = cam->ScreenToWorldPoint({worldPosition.x, worldPosition.y, -cam->node()->position().z});
  Vec3 viewport = cam->WorldToViewportPoint(world);
  // The main camera draws the left half only; its viewport runs over the full width.
  if (gameMode == kModeFindTheDifference) viewport.x *= 0.5f;
  obj.rect.anchoredPosition = {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

// Names the animation variant by the part of the screen the find lies in. Find the difference
// judges by the touch, the other modes by the anchor in world units.
std::string GameplayManager::HitAnimationState(Vec3 anchor) const {
  if (gameMode == kModeFindTheDifference) {
    const float W = Camera::kScreenWidth, H = Camera::kScreenHeight;
    const int halfW = static_cast<int>(W) / 2, halfH = static_cast<int>(H) / 2;
    // The touch in pixels, y up.
    const float mx = touchPosition_.x, my = H - touchPosition_.y;
    // A touch at 0.8 W and 0.6 H is right-up by its x, one at 0.6 W and 0.8 H by its y. One at 0.6
    // W and 0.6 H is near no edge and gets the plain state.
    if ((mx > 0.7f * W && my > halfH) || (mx > halfW && my > 0.7f * H)) return "ObjectCorrectHitRightUp";
    if ((mx > 0.7f * W && my < halfH) || (mx > halfW && my < 0.3f * H)) return "ObjectCorrectHitRightDown";
    if ((mx < 0.3f * W && my > halfH) || (mx < halfW && my > 0.7f * H)) return "ObjectCorrectHitLeftUp";
    if ((mx < 0.3f * W && my < halfH) || (mx < halfW && my < 0.3f * H)) return "ObjectCorrectHitLeftDown";
    return "ObjectCorrectHit";
  }
  float x = anchor.x, y = anchor.y;
  if (gameMode == kModeSceneParts)
    if (const Camera* cam = Camera::main()) {
      // The limits below are world units, so the screen anchor of a scene part is converted first.
      const Vec3 world = cam->ScreenToWorldPoint({anchor.x, anchor.y, 0});
      x = world.x;
      y = world.y;
    }
  // The tests overlap on the axes and the first match wins: (5, 0) and (0, 5) are both right-up. A
  // point such as (2, 3) passes none of the limits and gets the plain state.
  if ((x >= 4 && y >= 0) || (x >= 0 && y >= 4.17f)) return "ObjectCorrectHitRightUp";
  if ((x >= 4 && y <= 0) || (x >= 0 && y <= -4.17f)) return "ObjectCorrectHitRightDown";
  if ((x <= -4 && y >= 0) || (x <= 0 && y >= 4.17f)) return "ObjectCorrectHitLeftUp";
  if ((x <= -4 && y <= 0) || (x <= 0 && y <= -4.17f)) return "ObjectCorrectHitLeftDown";
  return "ObjectCorrectHit";
}

void GameplayManager::ObjectHitAnimationPlay(Vec3 position, int /*pointsNumber*/, const std::string& objName) {
  if (level_ == nullptr) return;
  const bool mustHave = std::find(mustHave_.begin(), mustHave_.end(), objName) != mustHave_.end();
  // A must-have object gets a fresh copy of its own graphic instead of a pooled pop-up, so it
  // never waits for a free node. The return also skips the paired marks of find the difference.
  if (mustHave) {
    Node* original = level_->stiklaHitGraphicsPool.get();
    if (original == nullptr) return;
    Node* copy = platform::Instantiate(*original, original->parent());
    if (copy == nullptr) return;
    copy->localScale = {1, 1, 1};
    copy->SetActive(true);
    SetObjectPositionToCanvasPosition(*copy, position);
    return;
  }
  // The anchor lies in the left view. When the touch was in the right one, the pop-up is shifted
  // by halfScreenWidth to appear where the player tapped.
  const bool rightView = gameMode == kModeFindTheDifference &&
                         touchPosition_.x > static_cast<int>(Camera::kScreenWidth) / 2;
  if (Node* popUp = FirstFree(level_->hitGraphicsPool)) {
    popUp->SetActive(true);
    SetObjectPositionToCanvasPosition(*popUp, rightView ? Vec3{position.x + halfScreenWidth, position.y, position.z}
                                                        : position);
    PlayOnFirstChild(*popUp, HitAnimationState(position));
  }
  if (gameMode != kModeFindTheDifference) return;
  const auto& pool = level_->findTheDifferencePool;
  // Marks are used as neighbours, one for each view. While the first find's marks 0 and 1 stay
  // shown, the next find skips both and takes 2 and 3. A left mark without a free neighbour ends
  // the search, so a find is never marked in one view alone.
  for (size_t m = 0; m + 1 < pool.size(); ++m) {
    Node* left = pool[m].get();
    Node* right = pool[m + 1].get();
    if (left == nullptr || left->activeSelf()) continue;
    if (right == nullptr || right->activeSelf()) return;
    left->SetActive(true);
    right->SetActive(true);
    SetObjectPositionToCanvasPosition(*left, position);
    SetObjectPositionToCanvasPosition(*right, {position.x + halfScreenWidth, position.y, position.z});
    PlayOnFirstChild(*left, "FindTheDifferenceCorrectFound");
    PlayOnFirstChild(*right, "FindTheDifferenceCorrectFound");
    return;
  }
}

void GameplayManager::ObjectMissAnimationPlay() {
  if (level_ == nullptr) return;
  Node* mark = FirstFree(level_->missGraphicsPool);
  const Camera* cam = Camera::main();
  if (mark == nullptr || cam == nullptr) return;
  mark->SetActive(true);
  // The touch is stored with y down while the camera expects y up, so it is flipped before the
  // conversion.
  const Vec2 screen = Camera::ScreenFromTopLeft(touchPosition_);
  const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  SetObjectPositionToCanvasPosition(*mark, world);
  PlayOnFirstChild(*mark, "ObjectMiss");
}

}  // namespace Hidden
