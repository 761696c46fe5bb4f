// One frame of the mosaic game with its largest board (13 tiles), logic
// only: every tile gliding to a new slot and one held tile looking for a
// tile it touches, as in the busiest moment of play. Nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "hidden_modes/mosaic_game_manager.h"
#include "hidden_modes/mosaic_part_script.h"
#include "platform/audio/mixer.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

using namespace platform;

static void BM_MosaicFrameLargestBoard(benchmark::State& state) {
  Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  ResetProcessState();
  Audio::Init(false);
  PlayerPrefs::UseMemory();
  auto runtime = std::make_unique<Runtime>(std::make_unique<FixedClock>(1.0 / 60));
  Random::InitState(1);
  ScreenLoader loader([](std::string_view path) -> std::optional<std::string> {
    if (path == "Screens/Board")
      return "<screen><node name=\"Keeper\"><component type=\"Hidden.HiddenObjectManager\">"
             "<field name=\"levelDifficulty\" value=\"2\"/></component></node>"
             "<node name=\"Canvas\"><component type=\"Canvas\"/><component type=\"EventSystem\"/>"
             "<instance prefab=\"Screens/Prefabs/Hidden/MosaicGame\" name=\"MosaicGamePanel\"/>"
             "</node></screen>";
    return Resources::LoadText(path);
  });
  loader.Install();
  SceneManager::LoadSceneNow("Board");
  for (int i = 0; i < 12; ++i) runtime->Step();
  Hidden::MosaicGameManager* board = Hidden::MosaicGameManager::mosaicGameManager.get();
  if (board == nullptr || board->TileCount() != 13) {
    state.SkipWithError("the board did not lay out 13 tiles");
    return;
  }
  Hidden::MosaicGameManager::gameStarted = true;
  int frame = 0;
  for (auto _ : state) {
    // Keep every tile on the move: a new pairing of slots every few frames.
    if (frame++ % 8 == 0)
      for (int i = 0; i + 1 < 13; i += 2) board->SwapElements(*board->mosaicParts[i], *board->mosaicParts[i + 1]);
    board->mosaicParts[12]->isHoldingItem = true;
    runtime->Step();
  }
  state.counters["tiles"] = board->TileCount();
  runtime.reset();
  ResetProcessState();
}
BENCHMARK(BM_MosaicFrameLargestBoard)->Unit(benchmark::kMicrosecond);
