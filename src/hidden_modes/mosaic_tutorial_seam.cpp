/*
 * Looks up the TutorialManager component on the level's tutorial object and starts it, passing
 * over an object without one.
 */
#include "hidden_modes/mosaic_tutorial_seam.h"

#include "hidden/gameplay_manager.h"
#include "hidden_modes/tutorial_manager.h"
#include "platform/core/node.h"

namespace Hidden {

void ShowMosaicTutorial(GameplayManager& gm) {
  platform::Node* holder = gm.tutorialObject.get();
  if (auto* tutorial = holder ? holder->GetComponent<TutorialManager>() : nullptr) tutorial->ShowTutorial();
}

}  // namespace Hidden
