#include "shell/map_hidden_game_requests.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

std::function<void()> HiddenGameRequests::setUpTransitionScreen;
std::function<void(int)> HiddenGameRequests::setGameForId;

namespace {
// Like the other hooks between the parts of the game, these go with the
// process state: whoever installs them does so after a reset.
const bool reset = platform::AddProcessReset([] {
  HiddenGameRequests::setUpTransitionScreen = nullptr;
  HiddenGameRequests::setGameForId = nullptr;
});
}  // namespace

void HiddenGameRequests::SetUpTransitionScreen() {
  if (setUpTransitionScreen) {
    setUpTransitionScreen();
    return;
  }
  platform::Log::Info("SetUpTransitionScreen: no hidden-object game yet; the cover keeps its picture");
}

void HiddenGameRequests::SetGameForId(int idOfScene) {
  if (setGameForId) {
    setGameForId(idOfScene);
    return;
  }
  platform::Log::Info("SetGameForId " + std::to_string(idOfScene) + ": no hidden-object game yet");
}
