#include "autoplay/tutorial_player.h"

#include <cmath>

#include "hidden/object_properties.h"
#include "hidden_modes/tutorial_manager.h"
#include "hidden_modes/tutorial_steps.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"

namespace autoplay {

using platform::Node;
using platform::Rect;
using platform::Vec2;

namespace {

constexpr const char* kSentenceBox = "TutorialHolder/AnimationHolder/TextHolderTutorial";
constexpr const char* kHand = "TutorialHands/TapHandAnimationHolder";
constexpr const char* kHole = "MaskHoleHolder/MaskHole";

// Seconds the press rests on the light before it follows (a little over its hold).
constexpr double kHoldFirst = 0.3;
// How far the pointer moves the light at each look (reference pixels).
constexpr float kLeadStep = 40;

Vec2 TopLeftOf(platform::Vec3 world) {
  const platform::Vec3 screen = platform::Camera::main()->WorldToScreenPoint(world);
  return platform::Camera::TopLeftFromScreen({screen.x, screen.y});
}

// A canvas point (centre origin, y up) as a screen point (reference pixels, y down).
Vec2 ScreenPoint(Vec2 canvas) {
  return {canvas.x + platform::Camera::kScreenWidth / 2, platform::Camera::kScreenHeight / 2 - canvas.y};
}

TapTarget At(Node& node, Vec2 point, const std::string& what) {
  return TapTarget{platform::Ref<Node>(&node), what, point, Rect{point.x - 1, point.y - 1, 2, 2}};
}

}  // namespace

Decision TutorialPlayer::Look(const ScreenView& view, double now) {
  if (platform::SceneManager::ActiveSceneName() != "Level") return Decision::Wait();
  Hidden::TutorialManager* tutorial = Hidden::TutorialManager::Instance();
  if (tutorial == nullptr || !tutorial->running()) {
    LetGo(now);
    seen_.clear();
    return Decision::Wait();
  }
  if (std::optional<Decision> leading = GuideLight(*tutorial, now)) return *leading;
  Node& root = *tutorial->node();
  const Node* box = root.Find(kSentenceBox);
  Node* hand = root.Find(kHand);
  Node* hole = root.Find(kHole);
  std::string sight = "wait";
  std::optional<TapTarget> tap;
  if (const TapTarget* sentence = box ? view.ButtonAt(std::string("Canvas/Tutorial/") + kSentenceBox) : nullptr) {
    sight = "sentence";
    tap = *sentence;
  } else if (hand && hand->activeInHierarchy()) {
    // The hand sits just below and right of the point it shows.
    const Vec2 p = hand->rect.anchoredPosition;
    sight = "hand";
    tap = At(*hand, ScreenPoint({p.x - 20, p.y + 50}), "tutorial:hand");
  } else if (hole && hole->activeInHierarchy()) {
    // The control it lights, once it stands still over one (it travels to what it shows).
    const Rect r = platform::RectTransformUtil::ScreenRect(*hole);
    const Vec2 centre = {r.x + r.width / 2, r.y + r.height / 2};
    sight = "hole";
    if (std::fabs(centre.x - lastHole_.x) < 0.5f && std::fabs(centre.y - lastHole_.y) < 0.5f)
      for (const TapTarget& button : view.buttons())
        if (button.rect.Contains(centre)) tap = button;
    lastHole_ = centre;
  }
  if (sight != seen_) {
    seen_ = sight;
    // A sentence takes a moment to read; a pointer a moment to follow (and the spotlight to settle).
    nextTapAt_ = now + (sight == "sentence" ? 1.2 : 1.5);
  }
  if (!tap || now < nextTapAt_) return Decision::Hold();
  return Decision::Tap(*tap);
}

std::optional<Decision> TutorialPlayer::GuideLight(Hidden::TutorialManager& tutorial, double now) {
  using Hidden::TutorialSteps;
  const bool lesson = TutorialSteps::ActionAt(tutorial.gameMode, tutorial.currentStep) == Hidden::TutorialAction::GuideLight;
  Node* holder = tutorial.flashLightHolder.get();
  Node* light = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
  const Hidden::ObjectProperties* object = tutorial.flashlightTutorialObject.get();
  if (!lesson || light == nullptr || object == nullptr || platform::Camera::main() == nullptr) {
    LetGo(now);
    return std::nullopt;
  }
  if (!pressing_) {
    // Watch the hand a moment, then put the pointer on the light.
    if (seen_ != "light") {
      seen_ = "light";
      nextTapAt_ = now + 1.5;
    }
    if (now < nextTapAt_) return Decision::Hold();
    pointer_ = TopLeftOf(light->position());
    platform::RawInput::MouseMove(pointer_);
    platform::RawInput::MouseButton(0, true, pointer_);
    pressing_ = true;
    pressedAt_ = now;
    return Decision::Hold();
  }
  if (now < pressedAt_ + kHoldFirst) return Decision::Hold();
  // The mouse takes the light right under the pointer: lead it onto the object.
  const Vec2 target = TopLeftOf(object->node()->position());
  const Vec2 to = target - pointer_;
  const float left = to.Length();
  pointer_ = left <= kLeadStep ? target : pointer_ + to * (kLeadStep / left);
  platform::RawInput::MouseMove(pointer_);
  return Decision::Hold();
}

void TutorialPlayer::LetGo(double now) {
  if (!pressing_) return;
  platform::RawInput::MouseButton(0, false, pointer_);
  pressing_ = false;
  nextTapAt_ = now + 0.8;
}

void TutorialPlayer::Done(const Decision& /*done*/, double now) { nextTapAt_ = now + 0.8; }

}  // namespace autoplay
