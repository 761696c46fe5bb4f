/*
 * Keeps one process-wide reference to the level screen's holder and answers Instance from it.
 * Awake claims the reference and OnDestroy gives it up, so in the usual case no search is needed.
 * When the reference is empty, or its component is about to be destroyed, Instance searches the
 * scene roots and remembers what it finds. The rest runs during static initialisation: it hands
 * over the reset function and registers the component's fields by name, with no gameplay logic.
 */
#include "hidden/level_controler.h"

#include "platform/anim/animator.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_library.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace Hidden {

namespace {
// The static sits inside a function so that it is built on first use, whichever initialiser or
// call comes first. It is returned by reference because callers assign through it as well as read
// it.
platform::Ref<LevelControler>& Current() {
  static platform::Ref<LevelControler> current;
  return current;
}
// The constant is there only to make the call run during static initialisation; its value is not
// read here.
const bool reset = platform::AddProcessReset(&LevelControler::ResetToDefaults);
}  // namespace

// Tries the remembered holder first and the scene second. Callers must be ready for null, which is
// the answer without a runtime or without a usable holder.
LevelControler* LevelControler::Instance() {
  // A holder can still be referenced while its destruction is pending, so a non-null reference
  // alone is not enough to return it.
  if (LevelControler* live = Current().get(); live && !live->destroyPending()) return live;
  // This test has to stay ahead of the root search, which is reached only when a runtime is
  // current.
  if (!platform::Runtime::Current()) return nullptr;
  for (platform::Node* root : platform::SceneManager::Roots()) {
    // One holder is examined per root; if it is pending destruction, the search moves on to the
    // next root.
    if (LevelControler* found = root->GetComponentInChildren<LevelControler>(true); found && !found->destroyPending()) {
      // Remembering the result lets later calls return at the first test instead of walking the
      // scene again.
      Current() = found;
      return found;
    }
  }
  return nullptr;
}

// Drops the reference only; the component itself is left alone, and the next Instance call
// searches for it again.
void LevelControler::ResetToDefaults() { Current() = nullptr; }

// The last holder to wake wins: if A wakes and then B, Instance returns B even while A still
// exists.
void LevelControler::Awake() { Current() = this; }

void LevelControler::OnDestroy() {
  // The identity test protects a successor. If A wakes, then B, and A is destroyed afterwards, the
  // reference already names B and must stay; clearing it unconditionally would lose B.
  if (Current().get() == this) Current() = nullptr;
}

namespace {
// Each string repeats its member's name exactly, odd spellings included, so a renamed member needs
// its string considered too. A new member is not known to the registry until it gets a line here.
const bool registered =
    platform::RegisterType<LevelControler>("Hidden.LevelControler", [](platform::TypeBuilder<LevelControler>& t) {
      using L = LevelControler;
      t.Field("bonusPointsTimeBar", &L::bonusPointsTimeBar);
      t.Field("bonusProgressHolder", &L::bonusProgressHolder);
      t.Field("findTheDifferenceBonusProgressImage", &L::findTheDifferenceBonusProgressImage);
      t.Field("pausePanel", &L::pausePanel);
      t.Field("pauseCounterText", &L::pauseCounterText);
      t.Field("pauseButtonsHolder", &L::pauseButtonsHolder);
      t.Field("continueButtonHolder", &L::continueButtonHolder);
      t.Field("soundOffIcon", &L::soundOffIcon);
      t.Field("musicOffIcon", &L::musicOffIcon);
      t.Field("hintButton", &L::hintButton);
      // Not every field is a node: this one refers to an Animator directly, and mosaicGameHintIcon
      // holds a sprite.
      t.Field("hintButtonAnimator", &L::hintButtonAnimator);
      t.Field("hintButtonIcon", &L::hintButtonIcon);
      t.Field("hintProgressImage", &L::hintProgressImage);
      t.Field("hintHolder", &L::hintHolder);
      t.Field("findTheDifferenceHintHolder", &L::findTheDifferenceHintHolder);
      t.Field("mosaicGameHintIcon", &L::mosaicGameHintIcon);
      t.Field("plusCoinsHolder", &L::plusCoinsHolder);
      t.Field("minusCoinsHolder", &L::minusCoinsHolder);
      t.Field("watchVideoPanel", &L::watchVideoPanel);
      t.Field("videoNotAvailablePanel", &L::videoNotAvailablePanel);
      t.Field("gameOverPanel", &L::gameOverPanel);
      t.Field("gameOverScoreText", &L::gameOverScoreText);
      t.Field("gameOverStarsCollectedText", &L::gameOverStarsCollectedText);
      t.Field("collectedCoinsText", &L::collectedCoinsText);
      t.Field("pointsLeftForNextStar", &L::pointsLeftForNextStar);
      t.Field("pointsToNextStarHolder", &L::pointsToNextStarHolder);
      t.Field("allStarsCollectedHolder", &L::allStarsCollectedHolder);
      // The star and particle lists are vectors of node references, as are three of the pools
      // below; stiklaHitGraphicsPool is a single node despite its name.
      t.Field("levelFinishedStars", &L::levelFinishedStars);
      t.Field("levelStarFinishParticles", &L::levelStarFinishParticles);
      t.Field("finishContinueButton", &L::finishContinueButton);
      t.Field("finishReplayButton", &L::finishReplayButton);
      t.Field("finishHomeButton", &L::finishHomeButton);
      t.Field("loadingHolder", &L::loadingHolder);
      t.Field("hitGraphicsPool", &L::hitGraphicsPool);
      t.Field("stiklaHitGraphicsPool", &L::stiklaHitGraphicsPool);
      t.Field("missGraphicsPool", &L::missGraphicsPool);
      t.Field("findTheDifferencePool", &L::findTheDifferencePool);
      t.Field("hiddenObjectsHolderInterface", &L::hiddenObjectsHolderInterface);
      t.Field("hiddenObjectSlotTemplate", &L::hiddenObjectSlotTemplate);
      t.Field("scenePartTemplate", &L::scenePartTemplate);
      t.Field("timeAttackTimerHolder", &L::timeAttackTimerHolder);
      t.Field("findTheDifferenceFrameHolder", &L::findTheDifferenceFrameHolder);
      t.Field("findTheDifferenceText", &L::findTheDifferenceText);
      t.Field("mosaicGamePanelHolder", &L::mosaicGamePanelHolder);
      t.Field("memoryGameInterfaceHolder", &L::memoryGameInterfaceHolder);
      t.Field("cardGamePanelHolder", &L::cardGamePanelHolder);
      t.Field("pauseText", &L::pauseText);
      t.Field("pauseContinueText", &L::pauseContinueText);
      t.Field("pauseResumeText", &L::pauseResumeText);
      t.Field("pauseQuitText", &L::pauseQuitText);
      t.Field("levelFinishedPointsWonText", &L::levelFinishedPointsWonText);
      t.Field("levelFinishedCoinsRewardText", &L::levelFinishedCoinsRewardText);
      t.Field("levelFinishedPointsToNextStarText", &L::levelFinishedPointsToNextStarText);
      t.Field("levelFinishedContinueText", &L::levelFinishedContinueText);
      t.Field("levelFinishedDoubleCoinsText", &L::levelFinishedDoubleCoinsText);
      t.Field("videoAvailableWatchVideoToGetMoreCoinsText", &L::videoAvailableWatchVideoToGetMoreCoinsText);
      t.Field("videoAvailableWatchVideoText", &L::videoAvailableWatchVideoText);
      t.Field("videoUnavailableWatchVideoText", &L::videoUnavailableWatchVideoText);
      t.Field("videoAvailableNoText", &L::videoAvailableNoText);
      t.Field("videoAvailableYesText", &L::videoAvailableYesText);
      t.Field("videoUnavailableVideoNotAvailableText", &L::videoUnavailableVideoNotAvailableText);
      t.Field("videoUnavailableOkText", &L::videoUnavailableOkText);
      t.Field("downloadingText", &L::downloadingText);
      t.Field("downloadingContentText", &L::downloadingContentText);
      t.Field("rateHeaderText", &L::rateHeaderText);
      t.Field("rateButtonText", &L::rateButtonText);
      t.Field("rateTakeMomentToReviewText", &L::rateTakeMomentToReviewText);
      t.Field("rateLaterButtonText", &L::rateLaterButtonText);
    });
}  // namespace

}  // namespace Hidden
