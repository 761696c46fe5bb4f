#pragma once
// The screen between hidden-object levels ("LoadingScene"), on a fixed
// timeline from its start: the tips panel arrives, the bar fills by 0.02
// every 0.05 s (at most one step a frame) whatever the loading does, at
// 3.4 s the bar is forced full and the panel departs, and 0.8 s later the
// next screen (sceneToLoad) is let in.
//
// The engine builds a screen in one go, so the next screen is loaded when
// it is let in, at the end of that frame. When it cannot be built the
// player is not left on this screen: the main menu opens instead (logged).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

namespace Hidden {

class LoadingScene : public platform::Behaviour {
 public:
  static constexpr double kStepSeconds = 0.05;
  static constexpr float kStep = 0.02f;
  static constexpr double kFullAt = 3.4;        // seconds after the start
  static constexpr double kReleaseAfter = 0.8;  // seconds after kFullAt

  // Set on the screen.
  platform::Ref<platform::Animator> loadingAnimator;      // "LoadingTransitionTipsArriving" / "...Departing"
  platform::Ref<platform::Image> fakeLoadingProgressBar;  // its fill amount is the progress
  platform::Ref<platform::Text> percentageText;           // "42%"
  platform::Ref<platform::Text> loadingText;              // the word "Loading..." in the player's language
  platform::Ref<platform::Text> tipsTextHolder;           // one of the game's tips
  std::string sceneToLoad = "Level";

  // The label for a fill amount: the whole percent, never past "100%".
  static std::string PercentLabel(float fillAmount);
  // Whether the next screen has been let in.
  bool activationAllowed() const { return activationAllowed_; }

  void Start() override;

 private:
  platform::Routine Timeline();
  platform::Routine FillBar();
  void ShowFill(float amount);
  void PutWords();
  bool activationAllowed_ = false;
};

}  // namespace Hidden
