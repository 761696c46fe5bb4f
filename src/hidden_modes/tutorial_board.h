#pragma once
// What the tutorials of the board modes (mosaic tiles, memory cards) need of
// their board. The mosaic manager (on "MosaicGamePanel") and the memory
// manager (on "CardGame") implement it beside their behaviour; the tutorial
// finds it on that node, reads the pieces and switches their input on and off.
namespace platform {
class Node;
}

namespace Hidden {

class TutorialBoard {
 public:
  virtual ~TutorialBoard() = default;
  // The pieces in board order (tiles in tile order, cards in panel order).
  virtual int PieceCount() const = 0;
  // The piece's node (for the spotlight and the hand); null past the end.
  virtual platform::Node* PieceNode(int piece) const = 0;
  // Mosaic: the tile's home slot. Memory: the card's pair id.
  virtual int HomeOf(int piece) const = 0;
  // Mosaic: the slot the tile holds now. Memory: the pair id again.
  virtual int SlotOf(int piece) const = 0;
  // Lets the piece take the player's input, or not (a tile's behaviour, a card's collider).
  virtual void SetPieceEnabled(int piece, bool on) = 0;
  // Mosaic: a tile is selected (the piece is not asked). Memory: the card is face up.
  virtual bool PieceActedOn(int piece) const = 0;

  // The first component of `node` that is a board; null without one.
  static TutorialBoard* On(const platform::Node* node);
};

}  // namespace Hidden
