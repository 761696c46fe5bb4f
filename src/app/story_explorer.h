#pragma once
// Plays every answer path of the loaded book through the story data, with
// the story runner and cursor the screens use: at each choice every offered
// answer is taken in turn, and a path stops where a path already played
// was in the same state (the cursor at a choice or a scene's start, and the
// branches stored so far), so each state is played once. The actions that
// steer the story are followed: NextScene (the "Check" table too), and
// LoadHidden, whose level counts as won, so a level that finishes its
// scene goes on to the next one. Fast enough to play a whole package in
// well under a second, where the real screens take minutes a path.
#include <cstddef>

#include "app/coverage_report.h"
#include "app/story_map.h"

// Plays from the book's cursor, at most `cap` paths (0: no bound). Fills
// what was reached, the paths played and those that stalled (a loop without
// a choice, a choice with no answer) or logged an error.
Reached ExploreStory(const StoryMap& map, size_t cap);
