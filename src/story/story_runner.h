#pragma once
// The flow rules of the story over a book and its cursor: what the player
// meets under the cursor, how Next and an answer move it, and where a scene,
// a chapter and the story end. The story flow controller, the dump walk and
// autoplay take every decision from here, so they cannot disagree.
//
// The runner keeps no state of its own: everything is in the book's cursor,
// so a runner can be made whenever one is needed.
#include <cstdint>
#include <vector>

#include "story/action_story.h"
#include "story/choices.h"
#include "story/global_enum.h"
#include "story/line.h"
#include "story/story_book.h"

namespace TemplateStory {

// What is under the cursor once exhausted items have been passed.
struct StoryStop {
  enum class Kind { Line, Choice, EndOfScene };
  Kind kind = Kind::EndOfScene;
  // Line: the line to show (points into the book).
  const Line* line = nullptr;
  // Choice: the item whose answer panel opens, and its kind (Choices,
  // ChoicesQuest or ChoicesHairClothes).
  Choices* choice = nullptr;
  GlobalEnum::StoryItemType choiceKind = GlobalEnum::StoryItemType::TheEnd;
};

// Where the cursor went when a scene ended.
enum class SceneEnd {
  NextScene,    // another scene of the same chapter (by the branch rule)
  NextChapter,  // the start of the next chapter
  EndOfStory,   // past the last chapter
};

class StoryRunner {
 public:
  // The first two answer panels have four buttons; answers past them are not offered.
  static constexpr int32_t kAnswerButtons = 4;

  explicit StoryRunner(StoryBook& book) : book_(book) {}

  // The line under the cursor, the answer panel of an unanswered choice whose
  // question was shown, or the end of the scene. An item whose lines (or
  // chosen response) are over moves the cursor to the next item first.
  // Asking again without a move gives the same stop.
  StoryStop Current();
  // The Next button: one line on, then Current().
  StoryStop Next();
  // How many answers the current choice's panel offers (0 without a choice).
  int32_t AnswersOffered();
  // Takes answer `answer` of the current choice: the cursor goes to line 0 of
  // its response. Returns the answer's actions for the caller to run; an
  // answer that is not offered is logged and changes nothing.
  std::vector<ActionStory> Choose(int32_t answer);
  // Ends the scene: the next scene by the branch rule, or, after the
  // chapter's last scene, EndChapter().
  SceneEnd EndScene();
  // Ends the chapter: the cursor goes to the start of the next chapter (not
  // saved); EndOfStory when there is none.
  SceneEnd EndChapter();

  // The line that stops the story ("THE END !!!"): Next is not offered on it.
  static bool IsTheEnd(const Line& line) { return line.textLine == "THE END !!!"; }
  static int32_t AnswersOffered(const Choices& choice);

 private:
  StoryBook& book_;
};

}  // namespace TemplateStory
