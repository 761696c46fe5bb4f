#pragma once
// The holder of every node of the level screen that the gameplay code
// touches: the bonus bar, the pause panel, the hint button, the coin pop-ups,
// the level-finished panel, the pop-up pools, the offered-objects bar and
// the mode-specific parts, and the label texts of the panels. It holds
// references only; the gameplay code does the work. A field the screen
// leaves empty reads as null.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace platform {
class Animator;
}

namespace Hidden {

class LevelControler : public platform::Component {
 public:
  using NodeRef = platform::Ref<platform::Node>;

  // Bonus bar.
  NodeRef bonusPointsTimeBar;  // the filled bar (Image); mode 7 puts the difference bar here
  NodeRef bonusProgressHolder;
  NodeRef findTheDifferenceBonusProgressImage;
  // Pause.
  NodeRef pausePanel;  // a Hidden.Menu
  NodeRef pauseCounterText;
  NodeRef pauseButtonsHolder;
  NodeRef continueButtonHolder;
  NodeRef soundOffIcon;
  NodeRef musicOffIcon;
  // Hint.
  NodeRef hintButton;  // the Button
  platform::Ref<platform::Animator> hintButtonAnimator;  // with the child "HintButton"
  NodeRef hintButtonIcon;
  NodeRef hintProgressImage;  // the recharge ring (Image, filled)
  NodeRef hintHolder;  // pointer pictures; the first child carries the pointer animation
  NodeRef findTheDifferenceHintHolder;
  platform::SpritePtr mosaicGameHintIcon;  // the hint icon of the mosaic mode
  // Coins.
  NodeRef plusCoinsHolder;  // each with a Hidden.PlusMinusHolderInterface
  NodeRef minusCoinsHolder;
  NodeRef watchVideoPanel;  // Hidden.Menu pop-ups
  NodeRef videoNotAvailablePanel;
  // Level end.
  NodeRef gameOverPanel;  // a Hidden.Menu
  NodeRef gameOverScoreText;
  NodeRef gameOverStarsCollectedText;
  NodeRef collectedCoinsText;
  NodeRef pointsLeftForNextStar;
  NodeRef pointsToNextStarHolder;
  NodeRef allStarsCollectedHolder;
  std::vector<NodeRef> levelFinishedStars;  // five filled star Images
  std::vector<NodeRef> levelStarFinishParticles;  // one per star
  NodeRef finishContinueButton;
  NodeRef finishReplayButton;
  NodeRef finishHomeButton;
  NodeRef loadingHolder;  // the loading cover; its first child plays the arrival
  // Pop-ups.
  std::vector<NodeRef> hitGraphicsPool;  // found pop-ups, each with a Hidden.ObjectHitHolderInterface
  NodeRef stiklaHitGraphicsPool;  // the must-have pop-up, copied for each use
  std::vector<NodeRef> missGraphicsPool;
  std::vector<NodeRef> findTheDifferencePool;  // markers, used in pairs
  // Bar and modes.
  NodeRef hiddenObjectsHolderInterface;  // the bar's slot container
  NodeRef hiddenObjectSlotTemplate;  // a slot, with a Hidden.HiddenObjectInterface
  NodeRef scenePartTemplate;  // a part of the picture-parts mode
  NodeRef timeAttackTimerHolder;  // the Hidden.Timer
  NodeRef findTheDifferenceFrameHolder;
  NodeRef findTheDifferenceText;
  NodeRef mosaicGamePanelHolder;
  NodeRef memoryGameInterfaceHolder;
  NodeRef cardGamePanelHolder;
  // Label texts.
  NodeRef pauseText;
  NodeRef pauseContinueText;
  NodeRef pauseResumeText;
  NodeRef pauseQuitText;
  NodeRef levelFinishedPointsWonText;
  NodeRef levelFinishedCoinsRewardText;
  NodeRef levelFinishedPointsToNextStarText;
  NodeRef levelFinishedContinueText;
  NodeRef levelFinishedDoubleCoinsText;
  NodeRef videoAvailableWatchVideoToGetMoreCoinsText;
  NodeRef videoAvailableWatchVideoText;
  NodeRef videoUnavailableWatchVideoText;
  NodeRef videoAvailableNoText;
  NodeRef videoAvailableYesText;
  NodeRef videoUnavailableVideoNotAvailableText;
  NodeRef videoUnavailableOkText;
  NodeRef downloadingText;
  NodeRef downloadingContentText;
  NodeRef rateHeaderText;
  NodeRef rateButtonText;
  NodeRef rateTakeMomentToReviewText;
  NodeRef rateLaterButtonText;

  // The level screen's holder: the one created last, else the first found
  // on the active screen; null when there is none.
  static LevelControler* Instance();
  static void ResetToDefaults();

  // The component T on a held node; null when the node or component is missing.
  template <class T>
  static T* Get(const NodeRef& ref) {
    platform::Node* n = ref.get();
    return n ? n->GetComponent<T>() : nullptr;
  }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Hidden
