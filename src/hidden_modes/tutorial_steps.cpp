/*
 * Answers what happens at each step of a mode's tutorial from constant tables indexed by mode
 * number. ActionAt picks the mode's action list and From maps the step onto it, while StartIndex
 * adds up sentence counts to find where a mode's text begins. Nothing is stored between calls, and
 * a mode outside the tables gives 0, -1, an empty key or None.
 */
#include "hidden_modes/tutorial_steps.h"

#include <array>

namespace Hidden {

namespace {

using A = TutorialAction;

// Each count has to match the mode's sentence actions: flashlight has its opening sentence plus
// one SentenceKeepOpen and one Sentence, which makes 3. Changing a count also moves the start
// index of the modes after it.
constexpr std::array<int, TutorialSteps::kModes> kSentences = {6, 1, 1, 1, 1, 3, 1, 1, 3, 3};
// The picture-parts and find-the-difference tutorials have one step: the tap
// after their sentence ends them.
constexpr std::array<int, TutorialSteps::kModes> kSteps = {13, 2, 2, 2, 2, 6, 1, 1, 6, 6};
constexpr std::array<const char*, TutorialSteps::kModes> kKeys = {
    "TutorialCompletedRegular",     "TutorialCompletedTimeAttack",         "TutorialCompletedPictures",
    "TutorialCompletedSilhouettes", "TutorialCompletedAnagram",            "TutorialCompletedFlashlight",
    "TutorialCompletedSceneParts",  "TutorialCompletedFindTheDifference", "TutorialCompletedMosaicGame",
    "TutorialCompletedMemoryGame"};

// Steps 2.. of the modes that have more than a sentence.
constexpr std::array<A, 11> kClassicSteps = {A::HighlightObject, A::Sentence, A::HighlightHint, A::HighlightHinted,
                                             A::Sentence,        A::ZoomIn,   A::Sentence,      A::Drag,
                                             A::Sentence,        A::ZoomOut,  A::Sentence};
constexpr std::array<A, 4> kFlashlightSteps = {A::SentenceKeepOpen, A::GuideLight, A::TapLitObject, A::Sentence};
constexpr std::array<A, 4> kMosaicSteps = {A::SentenceKeepOpen, A::SelectTile, A::PutTileHome, A::Sentence};
constexpr std::array<A, 4> kMemorySteps = {A::SentenceKeepOpen, A::TurnFirstCard, A::TurnSecondCard, A::Sentence};

bool Known(int mode) { return mode >= 0 && mode < TutorialSteps::kModes; }

template <size_t N>
A From(const std::array<A, N>& steps, int step) {
  // Step 2 is entry 0, so the 11 classic entries cover steps 2 to 12, and step 13, the classic
  // count in kSteps, falls past the end. Step 1 gives -1 and therefore None.
  const int at = step - 2;
  return at >= 0 && at < static_cast<int>(N) ? steps[static_cast<size_t>(at)] : A::None;
}

}  // namespace

int TutorialSteps::Sentences(int mode) { return Known(mode) ? kSentences[static_cast<size_t>(mode)] : 0; }

int TutorialSteps::Steps(int mode) { return Known(mode) ? kSteps[static_cast<size_t>(mode)] : 0; }

int TutorialSteps::StartIndex(int mode) {
  if (!Known(mode)) return -1;
  int start = 0;
  // Flashlight, mode 5, starts at 6+1+1+1+1 = 10, and mosaic, mode 8, at 10+3+1+1 = 15.
  for (int m = 0; m < mode; ++m) start += kSentences[static_cast<size_t>(m)];
  return start;
}

std::string TutorialSteps::CompletionKey(int mode) { return Known(mode) ? kKeys[static_cast<size_t>(mode)] : ""; }

TutorialAction TutorialSteps::ActionAt(int mode, int step) {
  if (!Known(mode) || step >= Steps(mode)) return A::None;
  switch (mode) {
    case kClassic: return From(kClassicSteps, step);
    case kFlashlight: return From(kFlashlightSteps, step);
    case kMosaic: return From(kMosaicSteps, step);
    case kMemory: return From(kMemorySteps, step);
    default: return A::None;
  }
}

}  // namespace Hidden
