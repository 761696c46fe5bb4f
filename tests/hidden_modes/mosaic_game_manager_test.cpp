/*
 * Checks the mosaic puzzle's shuffle, its hints and its tile swaps on the packaged board, placed
 * on a bare canvas. Open builds a fresh runtime and board for a given seed, and Run steps frames
 * until enough game time has passed. A swap changes the slot indices at once while the tiles glide
 * there over later frames, so the tests check indices directly after a call and positions or the
 * finish only after Run.
 */
#include "hidden_modes/mosaic_game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "hidden_modes/mosaic_part_script.h"
#include "platform/audio/mixer.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

using namespace platform;
using Hidden::MosaicGameManager;
using Hidden::MosaicPartScript;

namespace {

// The packaged board on a bare canvas, without a level around it.
class MosaicGameTest : public ::testing::Test {
 protected:
  MosaicGameTest() {
    Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    ResetProcessState();
    Audio::Init(false);
    PlayerPrefs::UseMemory();
  }
  ~MosaicGameTest() override {
    runtime.reset();
    ResetProcessState();
  }

  MosaicGameManager& Open(uint64_t seed) {
    // Open is called many times in one test. The old runtime is destroyed before its successor is
    // built, since a plain assignment would have both alive for a moment.
    runtime.reset();
    runtime = std::make_unique<Runtime>(std::make_unique<FixedClock>(1.0 / 60));
    // Seeded before the board is loaded, so everything random from the loading on repeats for the
    // same seed.
    Random::InitState(seed);
    loader = std::make_unique<ScreenLoader>([](std::string_view path) -> std::optional<std::string> {
      if (path == "Screens/Board")
        return "<screen><node name=\"Canvas\"><component type=\"Canvas\"/><component type=\"EventSystem\"/>"
               "<instance prefab=\"Screens/Prefabs/Hidden/MosaicGame\" name=\"MosaicGamePanel\"/>"
               "</node></screen>";
      return Resources::LoadText(path);
    });
    loader->Install();
    EXPECT_TRUE(SceneManager::LoadSceneNow("Board"));
    Run(0.2);
    MosaicGameManager* board = MosaicGameManager::mosaicGameManager.get();
    EXPECT_NE(board, nullptr);
    return *board;
  }
  void Run(double seconds) {
    const double end = Time::time() + seconds;
    while (Time::time() < end) runtime->Step();
  }
  // Counts the tiles that are on their own slot, each IsHome adding 0 or 1.
  static int Home(const MosaicGameManager& board) {
    int home = 0;
    for (const auto& part : board.mosaicParts) home += part->IsHome();
    return home;
  }

  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<ScreenLoader> loader;
};

TEST_F(MosaicGameTest, TheShuffleNeverLeavesThePictureWholeAndKeepsEveryTileOnOneSlot) {
  // Two swaps of the same pair undo each other: small shuffles come out whole often.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    MosaicGameManager& board = Open(seed);
    ASSERT_EQ(board.TileCount(), 7);
    board.mixNumber = 2;
    EXPECT_FALSE(MosaicGameManager::gameStarted);
    board.StartGame();
    Run(1.0);
    EXPECT_FALSE(MosaicGameManager::gameStarted) << "taps wait for the shuffle's end";
    // With the second above this makes 2.5 s from StartGame, by which time the shuffle is over.
    Run(1.5);
    EXPECT_TRUE(MosaicGameManager::gameStarted);
    EXPECT_FALSE(board.CheckIfAllElementsAreSet()) << "seed " << seed;
    std::set<int> slots;
    for (const auto& part : board.mosaicParts) slots.insert(part->currentPositionIndex);
    // Seven different indices with 6 as the highest are the slots 0 to 6, each used once. A
    // smaller set would mean two tiles on one slot.
    EXPECT_EQ(slots.size(), 7u) << "a permutation of the slots";
    EXPECT_EQ(*slots.rbegin(), 6);
  }
}

TEST_F(MosaicGameTest, HintsPutOneTileHomeEachAndTheLastLandingFinishes) {
  MosaicGameManager& board = Open(7);
  board.StartGame();
  Run(2.5);
  ASSERT_TRUE(MosaicGameManager::gameStarted);
  // Each hint puts exactly one more tile home (the displaced one may land home too).
  for (int guard = 0; guard < 7 && !board.CheckIfAllElementsAreSet(); ++guard) {
    const int before = Home(board);
    board.ShowHint();
    EXPECT_GE(Home(board), before + 1);
    EXPECT_TRUE(MosaicGameManager::gameStarted) << "the game ends when the tile lands, not at the swap";
    Run(1.5);
  }
  EXPECT_TRUE(board.CheckIfAllElementsAreSet());
  EXPECT_FALSE(MosaicGameManager::gameStarted) << "finished once the last tile landed home";
  // After the finish, hints and taps change nothing.
  board.ShowHint();
  EXPECT_EQ(Home(board), 7);
}

TEST_F(MosaicGameTest, ASwapTradesSlotsAndBothTilesGlideThere) {
  MosaicGameManager& board = Open(3);
  MosaicPartScript& a = *board.mosaicParts[0];
  MosaicPartScript& b = *board.mosaicParts[4];
  // Copied before the swap, so the checks below compare against the places the tiles had at the
  // outset.
  const Vec3 aSlot = a.startPosition, bSlot = b.startPosition;
  board.SwapElements(a, b);
  // The board has not been shuffled, so tile 0 starts on slot 0 and tile 4 on slot 4. After the
  // swap the indices are exchanged, before any frame has moved a tile.
  EXPECT_EQ(a.currentPositionIndex, 4);
  EXPECT_EQ(b.currentPositionIndex, 0);
  EXPECT_FALSE(board.selectedPart);
  Run(1.5);
  EXPECT_NEAR(a.node()->rect.anchoredPosition.x, bSlot.x, 0.2);
  EXPECT_NEAR(a.node()->rect.anchoredPosition.y, bSlot.y, 0.2);
  EXPECT_NEAR(b.node()->rect.anchoredPosition.x, aSlot.x, 0.2);
  // The flag must be cleared once the glide has ended.
  EXPECT_FALSE(a.returningToStartPosition);
}

}  // namespace
