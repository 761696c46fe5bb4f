#include "hidden_modes/mosaic_tutorial_seam.h"

#include "hidden/gameplay_manager.h"
#include "platform/core/node.h"

namespace Hidden {

void ShowMosaicTutorial(GameplayManager& gm) {
  if (platform::Node* tutorial = gm.tutorialObject.get()) tutorial->SetActive(true);
}

}  // namespace Hidden
