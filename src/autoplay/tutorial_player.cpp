#include "autoplay/tutorial_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/level_screen_player.h"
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

// Finger ids of the pinch (the mouse is touch 0).
constexpr int kFingerA = 1, kFingerB = 2;
// Seconds before a gesture that did not take is tried again.
constexpr double kRetryAfter = 2.5;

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
  // A gesture once begun is played to its end, so no finger is left down.
  if (nextMove_ < gesture_.size()) {
    gesture_[nextMove_++]();
    return Decision::Hold();
  }
  Hidden::TutorialManager* tutorial = Hidden::TutorialManager::Instance();
  if (tutorial == nullptr || !tutorial->running()) {
    LetGo(now);
    seen_.clear();
    return Decision::Wait();
  }
  if (std::optional<Decision> leading = GuideLight(*tutorial, now)) return *leading;
  if (std::optional<Decision> gesture = ZoomLesson(*tutorial, now)) return *gesture;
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
    // The lit object is taken where it shows (it may be partly covered):
    // the point of it nearest the one the hand shows.
    if (Hidden::ObjectProperties* object = tutorial->flashlightTutorialObject.get();
        object && Hidden::TutorialSteps::ActionAt(tutorial->gameMode, tutorial->currentStep) ==
                      Hidden::TutorialAction::TapLitObject) {
      const std::vector<Vec2> points = VisiblePointsOf(*object);
      const auto nearest = std::min_element(points.begin(), points.end(), [&](Vec2 a, Vec2 b) {
        return (a - tap->point).Length() < (b - tap->point).Length();
      });
      if (nearest != points.end()) tap = At(*object->node(), *nearest, "tutorial:lit object");
    }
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

std::optional<Decision> TutorialPlayer::ZoomLesson(Hidden::TutorialManager& tutorial, double now) {
  using Hidden::TutorialAction;
  const TutorialAction action = Hidden::TutorialSteps::ActionAt(tutorial.gameMode, tutorial.currentStep);
  if (action != TutorialAction::ZoomIn && action != TutorialAction::Drag && action != TutorialAction::ZoomOut)
    return std::nullopt;
  // The lesson's glide runs once its gesture is done; the step then moves on.
  if (!Hidden::TutorialManager::zoomAllowed) return Decision::Hold();
  if (gestureStep_ != tutorial.currentStep) {
    // Watch the hand a moment first.
    gestureStep_ = tutorial.currentStep;
    retryAt_ = now + 1.5;
  }
  if (now < retryAt_) return Decision::Hold();
  retryAt_ = now + kRetryAfter;
  const Vec2 centre{platform::Camera::kScreenWidth / 2, platform::Camera::kScreenHeight / 2};
  gesture_.clear();
  nextMove_ = 0;
  if (action == TutorialAction::Drag) {
    const Vec2 way{-260, -140};
    gesture_.push_back([centre] {
      platform::RawInput::MouseMove(centre);
      platform::RawInput::MouseButton(0, true, centre);
    });
    for (int i = 1; i <= 6; ++i)
      gesture_.push_back([p = centre + way * (static_cast<float>(i) / 6)] { platform::RawInput::MouseMove(p); });
    gesture_.push_back([p = centre + way] { platform::RawInput::MouseButton(0, false, p); });
  } else {
    // Spread the fingers to zoom in, close them to zoom out.
    const float from = action == TutorialAction::ZoomIn ? 200 : 700, to = action == TutorialAction::ZoomIn ? 600 : 150;
    const auto fingers = [centre](float apart) { return std::pair{centre - Vec2{apart / 2, 0}, centre + Vec2{apart / 2, 0}}; };
    gesture_.push_back([f = fingers(from)] {
      platform::RawInput::FingerDown(kFingerA, f.first);
      platform::RawInput::FingerDown(kFingerB, f.second);
    });
    for (int i = 1; i <= 5; ++i)
      gesture_.push_back([f = fingers(from + (to - from) * static_cast<float>(i) / 5)] {
        platform::RawInput::FingerMove(kFingerA, f.first);
        platform::RawInput::FingerMove(kFingerB, f.second);
      });
    gesture_.push_back([f = fingers(to)] {
      platform::RawInput::FingerUp(kFingerA, f.first);
      platform::RawInput::FingerUp(kFingerB, f.second);
    });
  }
  gesture_[nextMove_++]();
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
