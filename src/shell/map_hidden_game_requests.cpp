/*
 * Three static requests share one order of lookup: an installed hook takes the call and ends it,
 * otherwise the manager instance gets it, otherwise a line is logged and the caller hears nothing
 * back.
 */
#include "shell/map_hidden_game_requests.h"

#include <string>

#include "hidden/hidden_object_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

std::function<void()> HiddenGameRequests::setUpTransitionScreen;
std::function<void()> HiddenGameRequests::setGame;
std::function<void(int)> HiddenGameRequests::setGameForId;

namespace {
// The hooks are static, so without this a hook installed before a process reset would go on
// answering in place of the manager.
const bool reset = platform::AddProcessReset([] {
  HiddenGameRequests::setUpTransitionScreen = nullptr;
  HiddenGameRequests::setGame = nullptr;
  HiddenGameRequests::setGameForId = nullptr;
});
}  // namespace

void HiddenGameRequests::SetUpTransitionScreen() {
  if (setUpTransitionScreen) return setUpTransitionScreen();
  if (Hidden::HiddenObjectManager* manager = Hidden::HiddenObjectManager::Instance())
    return manager->SetUpTransitionScreen();
  // Info here, while the other two requests warn: only the picture stays as it was, whereas there
  // no level gets selected.
  platform::Log::Info("SetUpTransitionScreen: no hidden-object manager; the cover keeps its picture");
}

void HiddenGameRequests::SetGame() {
  if (setGame) return setGame();
  if (Hidden::HiddenObjectManager* manager = Hidden::HiddenObjectManager::Instance()) return manager->SetGame();
  platform::Log::Warning("SetGame: no hidden-object manager to select the level");
}

void HiddenGameRequests::SetGameForId(int idOfScene) {
  if (setGameForId) return setGameForId(idOfScene);
  if (Hidden::HiddenObjectManager* manager = Hidden::HiddenObjectManager::Instance())
    return manager->SetGameForId(idOfScene);
  platform::Log::Warning("SetGameForId " + std::to_string(idOfScene) + ": no hidden-object manager to select the replay");
}
