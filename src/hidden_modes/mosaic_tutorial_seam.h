#pragma once
// Where the mosaic hands over to the level's tutorial when its shuffle ends
// (the other modes start theirs from the level's start of play).
namespace Hidden {

class GameplayManager;

// Shows the tutorial of gm's screen; nothing when it has none.
void ShowMosaicTutorial(GameplayManager& gm);

}  // namespace Hidden
