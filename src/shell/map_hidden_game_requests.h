#pragma once
// What the story, the chapter list and the map ask of the hidden-object
// game's lasting manager (Hidden::HiddenObjectManager): the picture of the
// transition cover, the level the story launches, and the level a map
// replay plays. A hook, when installed, answers instead of the manager (the
// shell's tests count the requests); without either, a request is logged.
#include <functional>

struct HiddenGameRequests {
  static std::function<void()> setUpTransitionScreen;
  static std::function<void()> setGame;
  static std::function<void(int)> setGameForId;

  // Chooses the transition cover's picture.
  static void SetUpTransitionScreen();
  // Selects the level of GlobalVariables::idOfHiddenScene for the story.
  static void SetGame();
  // Selects the replay of GlobalVariables::idOfHiddenScene (the argument is
  // the location's number and is not used).
  static void SetGameForId(int idOfScene);
};
