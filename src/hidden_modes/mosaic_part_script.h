#pragma once
// One tile of the mosaic (on the mosaic board's tile nodes). A short tap
// selects it, a second tap on another tile swaps the two; a press held past
// 0.3 s drags the tile, and the first tile it touches trades places with it.
// Every tile glides back to its slot when let go and greets its home slot
// with "PuzzlePartCorrect"; the last one landing home finishes the game.
//
// Node: a first child "MaskHolder" whose child 0 ("ScenePartHolder") is the
// RawImage with the tile's window of the picture and whose child 2 is the
// selection frame; an Animator with "PuzzlePartCorrect" and "Empty"; the tag
// "MosaicPart". The board is on the screen's canvas, so a tile's touch box is
// its rect scaled by touchScale, not a collider of the scene.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace platform {
class Node;
class RawImage;
}  // namespace platform

namespace Hidden {

class MosaicPartScript : public platform::Behaviour,
                         public platform::IPointerDownHandler,
                         public platform::IPointerUpHandler {
 public:
  static constexpr double kTapSeconds = 0.3;
  static constexpr float kTapPixels = 30;
  static constexpr float kSnapDistance = 0.2f;
  static constexpr float kGrey = 0.7f;

  // Screen fields.
  int originalPositionIndex = 0;
  int currentPositionIndex = 0;
  float draggingSpeed = 18;
  platform::Vec3 offsetVector;  // added to the pointer while dragging, reference pixels
  bool returnToStartPosition = true;
  // The share of the tile's size that must reach another tile to touch it.
  float touchScale = 0.5f;

  // State.
  bool isHoldingItem = false;
  platform::Vec3 startPosition;  // the slot this tile belongs to now (anchored position)
  bool returningToStartPosition = false;
  platform::Vec3 tapStartPosition;  // pointer at the press, reference pixels, y down
  bool isTap = false;

  // The picture of the tile, the selection frame; null when the node lacks them.
  platform::RawImage* Picture() const;
  platform::Node* SelectionFrame() const;
  void SetPictureGrey(bool grey) const;
  void ShowSelectionFrame(bool shown) const;
  // Resting in its home slot.
  bool IsHome() const { return currentPositionIndex == originalPositionIndex; }
  // Whether this tile's touch box overlaps another tile's, both on the board.
  bool Touches(const MosaicPartScript& other) const;

  void Start() override;
  void Update() override;
  void OnPointerDown(const platform::PointerEventData& e) override;
  void OnPointerUp(const platform::PointerEventData& e) override;
  void OnApplicationPause();

 private:
  platform::Routine StoreStartPosition();
  // Input counts only while the game runs and the picture is not whole.
  bool Playable() const;
  void Drag();
  void TouchOthers();
  void GlideHome();
  void Landed();
  double pressTime_ = 0;
};

}  // namespace Hidden
