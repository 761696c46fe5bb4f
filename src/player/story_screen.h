#pragma once
// Opening and leaving a story screen through its transition cover
// ("Canvas/Panel/TransitionCover"), by the transition codes of
// GlobalVariables::isNextScene. The story-side codes are carried out here:
// 1 loads the current scene's screen, 7 moves to the next scene first, 9
// drops the second background and goes on one line. Screens the game does
// not have yet (the end menu, the level, the main menu, the editor) are
// handed over: a "handover" play event and a log line, and nothing loads.
// The shell's screen controller takes this over when it comes.
#include <string>

#include "platform/core/component.h"

namespace TemplateStory {

class StoryScreen {
 public:
  static constexpr int kLoadCurrentScene = 1;
  static constexpr int kEndMenu = 2;
  static constexpr int kLevel = 4;
  static constexpr int kMainMenuOnMap = 8;
  static constexpr int kNextSceneAfterLevel = 7;
  static constexpr int kSecondBackground = 9;

  // Opens the cover of the component's screen (nothing when it has none).
  static void OpenCover(const platform::Component& from);
  // Stores the code and closes the cover; the cover's closing ends in
  // Dispatch. A code that only hands over does so at once, and a screen
  // without a cover dispatches at once.
  static void Leave(const platform::Component& from, int code);
  // The screen change the code asks for, once the cover has closed.
  static void Dispatch(const platform::Component& from, int code);
  // Logs that the named screen would open now.
  static void Handover(const std::string& screen);

 private:
  static bool HandsOver(int code);
};

}  // namespace TemplateStory
