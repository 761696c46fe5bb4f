#pragma once
// The mosaic game (mode 8), on the mosaic board of the level screen. It cuts
// the level picture into 7, 10 or 13 tiles by the level's difficulty (the
// replay after three stars plays the largest board), shuffles them by random
// swaps over two seconds (never leaving the picture whole), lets the player
// swap tiles back, puts one tile home per hint, and when the last tile lands
// home scores the board and hands over to the level end.
//
// Set on the screen: mixNumber, the tile and decoration holders, the slot
// spacing, the tile size and yOffset. The picture comes from the level's
// "SceneHolder/BackgroundHolder/BackgroundImage".
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "hidden_modes/tutorial_board.h"
#include "platform/render/texture.h"

namespace platform {
class Node;
}  // namespace platform

namespace Hidden {

class MosaicPartScript;

class MosaicGameManager : public platform::Behaviour, public TutorialBoard {
 public:
  static constexpr double kSetUpDelay = 0.04;
  static constexpr double kShuffleDelay = 0.1;
  static constexpr double kShuffleSeconds = 2.0;
  static constexpr double kFinishDelay = 0.7;

  // Tiles take input: from the end of the shuffle until the finish.
  static bool gameStarted;
  // The board of the open level, set at the end of its set-up.
  static platform::Ref<MosaicGameManager> mosaicGameManager;

  // Screen fields.
  int mixNumber = 20;
  platform::Ref<platform::Node> mosaicPartsHolder;
  platform::Ref<platform::Node> mosaicDarkPartsHolder;
  platform::Ref<platform::Node> mosaicLightPartsHolder;
  float partSizeX = 240;
  float partSizeY = 225;
  // A tile's size; the rest of the slot spacing is grout between tiles.
  float tileSizeX = 232;
  float tileSizeY = 217;
  float yOffset = 0;
  // The framed board behind the tiles; it is fitted to the board's size.
  platform::Ref<platform::Node> boardFrame;
  float frameMargin = 44;

  std::vector<platform::Ref<MosaicPartScript>> mosaicParts;
  platform::Ref<MosaicPartScript> selectedPart;
  platform::SpritePtr levelTexture;

  // Starts the shuffle (the level's start of play).
  void StartGame();
  // Trades the two tiles' slots; both glide to their new ones.
  void SwapElements(MosaicPartScript& element1, MosaicPartScript& element2);
  // Every tile is home and none is held.
  bool CheckIfAllElementsAreSet() const;
  // Puts the first tile that is not home into its slot.
  void ShowHint();
  void GameFinished();
  // The tiles laid out (0 before the set-up or without a board).
  int TileCount() const { return static_cast<int>(mosaicParts.size()); }
  // The set-up has laid the board out.
  bool laidOut() const { return laidOut_; }
  // The live tile at a slot, or null.
  MosaicPartScript* TileAt(int slot) const;

  // The board as the mode's tutorial sees it: tiles in tile order.
  int PieceCount() const override { return TileCount(); }
  platform::Node* PieceNode(int piece) const override;
  int HomeOf(int piece) const override;
  int SlotOf(int piece) const override;
  void SetPieceEnabled(int piece, bool on) override;
  bool PieceActedOn(int piece) const override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  MosaicPartScript* Piece(int piece) const;
  platform::Routine SetUp();
  platform::Routine Shuffle();
  platform::Routine Finish();
  void LayOut(int tiles);
  void SwapRandomPair();
  bool laidOut_ = false;
  bool finishing_ = false;
};

}  // namespace Hidden
