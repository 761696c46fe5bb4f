#pragma once
// What each mode's interactive tutorial teaches, step by step: how many
// sentences it types, how many steps it has, where its sentences start in
// the tutorial file, the key that marks it completed, and what every step
// asks of the player. Pure tables; the tutorial on the level screen acts
// them out.
#include <string>

namespace Hidden {

enum class TutorialAction {
  None,              // not a step of this mode: the tutorial ends
  HighlightObject,   // the hole moves from the first offered slot to object 0; tap it
  Sentence,          // the pop-up types the next sentence; tap on it
  HighlightHint,     // the hole moves to the hint button; press it
  HighlightHinted,   // the hole moves to the hinted object; tap it
  ZoomIn,            // the zoom hand asks for a pinch that zooms in
  Drag,              // the hand asks for a one-finger drag
  ZoomOut,           // the zoom hand asks for a pinch that zooms out
  GuideLight,        // night mode: move the light onto the chosen object
  TapLitObject,      // night mode: tap the lit object
  SentenceKeepOpen,  // a sentence whose tap leaves the pop-up open for the next step
  SelectTile,        // mosaic: select the highlighted tile
  PutTileHome,       // mosaic: put it on its home slot
  TurnFirstCard,     // memory: turn the highlighted card
  TurnSecondCard,    // memory: turn its pair
};

struct TutorialSteps {
  static constexpr int kModes = 10;
  static constexpr int kClassic = 0, kFlashlight = 5, kMosaic = 8, kMemory = 9;
  // The classic tutorial's zoom lesson: steps 6..11 (the sentence that opens
  // it, then a pinch, a drag and a pinch, each with its sentence), sentences 3..5.
  static constexpr int kZoomLessonFirstStep = 6, kZoomLessonLastStep = 11, kZoomLessonSentences = 3;

  // Sentences the mode types; 0 outside 0..9.
  static int Sentences(int mode);
  // The step count: reaching it ends the tutorial; 0 outside 0..9.
  static int Steps(int mode);
  // The mode's first sentence in the tutorial file (the sentences of all
  // modes lie in one list, mode after mode); -1 outside 0..9.
  static int StartIndex(int mode);
  // The preference key written when the mode's tutorial ends; empty outside 0..9.
  static std::string CompletionKey(int mode);
  // What step `step` (2 or more; step 1 is the first sentence) of `mode`
  // does. None once the tutorial is over.
  static TutorialAction ActionAt(int mode, int step);
};

}  // namespace Hidden
