/*
 * Checks the tables that drive the tutorials: where a mode's sentences start in the shared list,
 * under which key its completion is kept, and which action each step asks for. Plan reads a mode's
 * steps back into a list, which is compared with the expected order and with the mode's sentence
 * count.
 */
#include "hidden_modes/tutorial_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Hidden::TutorialAction;
using Hidden::TutorialSteps;
using A = TutorialAction;

// The sentences of all modes lie in one list, mode after mode.
TEST(TutorialSteps, SentencesOfEachModeFollowTheModesBefore) {
  int total = 0;
  for (int mode = 0; mode < TutorialSteps::kModes; ++mode) {
    EXPECT_EQ(TutorialSteps::StartIndex(mode), total) << "mode " << mode;
    total += TutorialSteps::Sentences(mode);
  }
  EXPECT_EQ(total, 21);
  EXPECT_EQ(TutorialSteps::StartIndex(5), 10);
  // Mode 5 has three sentences and modes 6 and 7 one each, so mode 8 starts at 10 + 3 + 1 + 1 =
  // 15.
  EXPECT_EQ(TutorialSteps::StartIndex(8), 15);
  EXPECT_EQ(TutorialSteps::StartIndex(9), 18);
  EXPECT_EQ(TutorialSteps::StartIndex(10), -1);
  EXPECT_EQ(TutorialSteps::Sentences(-1), 0);
}

TEST(TutorialSteps, EachModeHasItsOwnCompletionKey) {
  EXPECT_EQ(TutorialSteps::CompletionKey(0), "TutorialCompletedRegular");
  EXPECT_EQ(TutorialSteps::CompletionKey(5), "TutorialCompletedFlashlight");
  EXPECT_EQ(TutorialSteps::CompletionKey(9), "TutorialCompletedMemoryGame");
  EXPECT_EQ(TutorialSteps::CompletionKey(10), "");
}

// Every step a mode plays after its first sentence, up to its end.
std::vector<A> Plan(int mode) {
  std::vector<A> plan;
  // Steps(mode) is an exclusive end: the 11 actions of mode 0 are steps 2 to 12, and a mode with a
  // single sentence gives an empty plan.
  for (int step = 2; step < TutorialSteps::Steps(mode); ++step) plan.push_back(TutorialSteps::ActionAt(mode, step));
  return plan;
}

TEST(TutorialSteps, EachModeAsksForItsActionsInOrder) {
  const struct {
    int mode;
    std::vector<A> plan;
  } cases[] = {
      {0, {A::HighlightObject, A::Sentence, A::HighlightHint, A::HighlightHinted, A::Sentence, A::ZoomIn, A::Sentence,
           A::Drag, A::Sentence, A::ZoomOut, A::Sentence}},
      {1, {}}, {4, {}}, {6, {}}, {7, {}},
      {5, {A::SentenceKeepOpen, A::GuideLight, A::TapLitObject, A::Sentence}},
      {8, {A::SentenceKeepOpen, A::SelectTile, A::PutTileHome, A::Sentence}},
      {9, {A::SentenceKeepOpen, A::TurnFirstCard, A::TurnSecondCard, A::Sentence}},
  };
  for (const auto& c : cases) EXPECT_EQ(Plan(c.mode), c.plan) << "mode " << c.mode;
}

// Each sentence after the first is typed by one step; the classic
// tutorial's zoom lesson holds three of them.
TEST(TutorialSteps, EverySentenceHasItsStep) {
  for (int mode = 0; mode < TutorialSteps::kModes; ++mode) {
    // Starts at 1 because Plan leaves out the first sentence; mode 5 then counts 1 + 1 + 1 = 3.
    int typed = 1;
    for (A action : Plan(mode)) typed += action == A::Sentence || action == A::SentenceKeepOpen;
    EXPECT_EQ(typed, TutorialSteps::Sentences(mode)) << "mode " << mode;
  }
  int inLesson = 0;
  for (int step = TutorialSteps::kZoomLessonFirstStep; step <= TutorialSteps::kZoomLessonLastStep; ++step)
    inLesson += TutorialSteps::ActionAt(0, step) == A::Sentence;
  EXPECT_EQ(inLesson, TutorialSteps::kZoomLessonSentences);
  EXPECT_EQ(TutorialSteps::ActionAt(0, TutorialSteps::kZoomLessonLastStep + 1), A::Sentence);
  // Step 12 is the last of mode 0, so 13 is already past its end.
  EXPECT_EQ(TutorialSteps::ActionAt(0, 13), A::None);
}

}  // namespace
