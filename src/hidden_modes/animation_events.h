#pragma once
// Methods the hidden game's animations call at their key frames: sounds of
// the hidden game's sound manager, and parking or removing the animated
// interface piece (this node's parent).
#include "platform/core/component.h"

namespace Hidden {

class AnimationEvents : public platform::Component {
 public:
  // Where a finished marker waits off screen.
  static constexpr float kParkedX = -2200;

  // The parent goes to the anchored position (-2200, 0) and is hidden (a hit
  // or miss marker back in its pool).
  void MissAndHitEndAnimationTransformPosition();
  // The parent goes to (-2200, 0) (the hint marker leaves the screen).
  void HintAnimationTransformPosition();
  // Removes the parent at the end of the frame.
  void DestroyParrent();
  // Sounds, each through the sound manager's rule (nothing while sound is off
  // or when there is no manager).
  void PlayCountDownSound();
  void PlayLoadingArriveSound();
  void PlayLoadingScreenDepartSound();
  void PlayLogoEyeSound();
  // This node's own audio source.
  void PlaySound();
};

}  // namespace Hidden
