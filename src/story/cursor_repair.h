#pragma once
// Progress stored for an older version of the package may point where the
// package has changed: a scene moved to another place or chapter, a scene
// or chapter removed, a scene's items or lines shortened, an answer gone.
// These move such a cursor to the nearest position that exists and say so
// in one line for the player; a cursor that fits is left as it is.
#include <string>

#include "story/story_book.h"

namespace TemplateStory {

// The chapter and scene: a scene found by its stored name wherever it is
// now; otherwise the same places, each kept within the book (a chapter past
// the last one, but for the "story over" place just past it, becomes the
// last chapter with a story; a scene past its chapter's last, the last scene; both from
// its first item). Returns the notice, empty when nothing moved.
std::string RepairSceneCursor(StoryBook& book, const std::string& storedSceneName);

// The item, answer and line within the current scene, whose items must be
// read: past the last item, the last item's start; an answer the item no
// longer has, its question again; a line more than one past the last, the
// last line.
// Returns the notice, empty when nothing moved.
std::string RepairItemCursor(StoryBook& book);

}  // namespace TemplateStory
