#pragma once
// What the end of a hidden-object level stores, and the transition code of
// the screen that follows: back to the story at the line after the one that
// launched the level, or to the map after a replay from there.
#include <optional>

namespace Hidden::HandBack {

// The level's continue in the story: `stars` under "FinishedHidden_" + the
// current scene's id (nothing for a level that could not be played), 0 under
// "ShowMiniGame_" + id, the cursor on a line, and the code: 1 the same
// scene, 7 the next scene (a hidden scene that finishes its scene), 2 the
// end menu (that scene ends its chapter, and the cursor moves on to the next
// chapter). 8 (the map) when there is no story book.
int ContinueTheStory(std::optional<int> stars);

// The level's home button after a replay from the map: `stars` under
// "FinishedHidden_" + GeneralGlobalVariables::idOfStorryScene (nothing when
// the level could not be played), the next chapter opened when the one the
// scene belongs to has the stars for it, mapToShow set to that chapter; 8.
int BackToTheMap(std::optional<int> stars);

// A level that cannot be played: the story goes on past the line that
// launched it (or the map opens again after a replay) without a star.
int WithoutPlaying();

}  // namespace Hidden::HandBack
