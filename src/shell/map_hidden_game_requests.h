#pragma once
// What the chapter list and the map ask of the hidden-object game's manager:
// the picture of the transition cover, and the game a map replay plays. The
// hidden-object game installs the two functions; until it does, each request
// is logged and does nothing else.
#include <functional>

struct HiddenGameRequests {
  // Chooses the transition cover's picture.
  static std::function<void()> setUpTransitionScreen;
  // Prepares the replay of GlobalVariables::idOfHiddenScene (the argument is
  // the location's number and is not used).
  static std::function<void(int)> setGameForId;

  static void SetUpTransitionScreen();
  static void SetGameForId(int idOfScene);
};
