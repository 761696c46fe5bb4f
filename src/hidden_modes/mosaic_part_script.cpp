/*
 * Drives one tile through press, drag, swap and glide. The pointer handlers set flags, and Update
 * acts on them: a held tile follows the pointer and looks for a neighbour to trade with, while a
 * released one glides to startPosition and then runs its landing. The tiles share the board's
 * static reference, its selected tile and its gameStarted flag, and the last tile to land home
 * tells the board to finish.
 */
#include "hidden_modes/mosaic_part_script.h"

#include <cmath>

#include "bridge/input.h"
#include "hidden_modes/hidden_sound_manager.h"
#include "hidden_modes/mosaic_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Hidden {

using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr double kStartPositionDelay = 0.1;

MosaicGameManager* Board() { return MosaicGameManager::mosaicGameManager.get(); }

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  if (t > 1) t = 1;
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

platform::RawImage* MosaicPartScript::Picture() const {
  Node* mask = node()->childCount() > 0 ? node()->child(0) : nullptr;
  Node* picture = mask && mask->childCount() > 0 ? mask->child(0) : nullptr;
  return picture ? picture->GetComponent<platform::RawImage>() : nullptr;
}

Node* MosaicPartScript::SelectionFrame() const {
  Node* mask = node()->childCount() > 0 ? node()->child(0) : nullptr;
  return mask && mask->childCount() > 2 ? mask->child(2) : nullptr;
}

void MosaicPartScript::SetPictureGrey(bool grey) const {
  if (platform::RawImage* picture = Picture()) {
    const float c = grey ? kGrey : 1.0f;
    picture->color = {c, c, c, picture->color.a};
  }
}

void MosaicPartScript::ShowSelectionFrame(bool shown) const {
  if (Node* frame = SelectionFrame()) frame->SetActive(shown);
}

// Compares doubled centre distances with the scaled sum of sizes. Two tiles of 232 by 217 at scale
// 0.5 touch when their centres are under 116 apart across and under 108.5 down, so neighbours
// resting 240 apart do not.
bool MosaicPartScript::Touches(const MosaicPartScript& other) const {
  const Vec2 a = node()->rect.anchoredPosition, b = other.node()->rect.anchoredPosition;
  const Vec2 sa = platform::RectTransformUtil::GetSize(*node()), sb = platform::RectTransformUtil::GetSize(*other.node());
  return std::fabs(a.x - b.x) * 2 < (sa.x + sb.x) * touchScale && std::fabs(a.y - b.y) * 2 < (sa.y + sb.y) * touchScale;
}

void MosaicPartScript::Start() {
  isTap = isHoldingItem = returningToStartPosition = false;
  StartRoutine("StoreStartPosition", StoreStartPosition());
}

platform::Routine MosaicPartScript::StoreStartPosition() {
  co_await platform::Seconds(kStartPositionDelay);
  // The shuffle may already have given this tile another slot.
  if (!returningToStartPosition) startPosition = {node()->rect.anchoredPosition.x, node()->rect.anchoredPosition.y, 0};
}

bool MosaicPartScript::Playable() const {
  const MosaicGameManager* board = Board();
  return MosaicGameManager::gameStarted && board && !board->CheckIfAllElementsAreSet();
}

void MosaicPartScript::OnPointerDown(const platform::PointerEventData& e) {
  if (!Playable()) return;
  isTap = true;
  tapStartPosition = {e.position.x, e.position.y, 0};
  pressTime_ = platform::Time::time();
  isHoldingItem = true;
  node()->SetAsLastSibling();
  SetPictureGrey(false);
}

void MosaicPartScript::OnPointerUp(const platform::PointerEventData& e) {
  if (!Playable()) return;
  isHoldingItem = false;
  // Set before the tap test, so a tile let go after a drag glides back as well.
  returningToStartPosition = true;
  const float dx = e.position.x - tapStartPosition.x, dy = e.position.y - tapStartPosition.y;
  // A tap must be both short (Update clears isTap after kTapSeconds) and still: a move of 18 by 24
  // pixels is exactly 30 and no longer counts.
  if (!isTap || std::sqrt(dx * dx + dy * dy) >= kTapPixels) return;
  isTap = false;
  MosaicGameManager* board = Board();
  MosaicPartScript* selected = board->selectedPart.get();
  if (selected == nullptr) {
    ShowSelectionFrame(true);
    board->selectedPart = this;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play_MosaicPartSelected();
  } else if (selected != this) {
    selected->ShowSelectionFrame(false);
    board->SwapElements(*selected, *this);
    // Landed greets a home tile only while nothing is selected, so the selection has to end along
    // with the swap.
    board->selectedPart = {};
  } else {
    ShowSelectionFrame(false);
    board->selectedPart = {};
  }
}

void MosaicPartScript::Update() {
  if (isTap && platform::Time::time() - pressTime_ >= kTapSeconds) isTap = false;
  if (isHoldingItem) {
    const MosaicGameManager* board = Board();
    // Dragging waits until the press is too long for a tap, and it is off while a tile is
    // selected.
    if (board && !board->selectedPart && !isTap) {
      Drag();
      TouchOthers();
    }
    // A held tile must not glide as well, or the drag and the glide would both move it.
    return;
  }
  if (returnToStartPosition && returningToStartPosition) GlideHome();
}

void MosaicPartScript::Drag() {
  if (Input::touchCount() == 0) return;
  const Vec2 pointer = Input::GetTouch(0).position;
  Node* board = node()->parent();
  Vec2 local;
  if (board == nullptr || !platform::RectTransformUtil::ScreenPointToLocalPointInRectangle(
                              *board, {pointer.x + offsetVector.x, pointer.y + offsetVector.y}, local))
    return;
  node()->rect.anchoredPosition = Lerp(node()->rect.anchoredPosition, local, draggingSpeed * platform::Time::deltaTime());
}

void MosaicPartScript::TouchOthers() {
  MosaicGameManager* board = Board();
  if (board == nullptr) return;
  for (const platform::Ref<MosaicPartScript>& other : board->mosaicParts) {
    if (!other || other.get() == this || !other->node()->activeInHierarchy() || other->node()->tag != "MosaicPart")
      continue;
    if (!Touches(*other)) continue;
    board->SwapElements(*this, *other);
    // Ends the hold after one trade; otherwise the tile could trade again on the next frame.
    isHoldingItem = false;
    return;
  }
}

void MosaicPartScript::GlideHome() {
  const Vec2 target{startPosition.x, startPosition.y};
  Vec2& at = node()->rect.anchoredPosition;
  // Each frame covers a share of what is left: 18 / 60 / 1.5 = 0.2 at 60 frames a second. That
  // alone never arrives, so the tile snaps once it is closer than kSnapDistance; from 240 units
  // away this takes about 32 frames.
  at = Lerp(at, target, draggingSpeed * platform::Time::deltaTime() / 1.5f);
  const float dx = at.x - target.x, dy = at.y - target.y;
  if (std::sqrt(dx * dx + dy * dy) >= kSnapDistance) return;
  at = target;
  returningToStartPosition = false;
  Landed();
}

void MosaicPartScript::Landed() {
  MosaicGameManager* board = Board();
  auto* animator = GetComponent<platform::Animator>();
  if (!IsHome()) {
    if (animator) animator->Play("Empty");
    SetPictureGrey(true);
    return;
  }
  SetPictureGrey(false);
  // The state check keeps a tile that is already showing its greeting from starting it, and its
  // sound, over again.
  if (board && !board->selectedPart && animator && animator->GetCurrentStateName() != "PuzzlePartCorrect") {
    animator->Play("PuzzlePartCorrect");
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play_MosaicPartCorrect();
  }
  // The gameStarted test keeps landings outside of play, such as those of the shuffle, from
  // finishing the game.
  if (board && board->CheckIfAllElementsAreSet() && MosaicGameManager::gameStarted) board->GameFinished();
}

void MosaicPartScript::OnApplicationPause() {
  isHoldingItem = false;
  returningToStartPosition = true;
}

namespace {
const bool registered = platform::RegisterType<MosaicPartScript>(
    "Hidden.MosaicPartScript", [](platform::TypeBuilder<MosaicPartScript>& t) {
      t.Field("originalPositionIndex", &MosaicPartScript::originalPositionIndex);
      t.Field("currentPositionIndex", &MosaicPartScript::currentPositionIndex);
      t.Field("draggingSpeed", &MosaicPartScript::draggingSpeed);
      t.Field("offsetVector", &MosaicPartScript::offsetVector);
      t.Field("returnToStartPosition", &MosaicPartScript::returnToStartPosition);
      t.Field("touchScale", &MosaicPartScript::touchScale);
      t.Method("OnApplicationPause", &MosaicPartScript::OnApplicationPause);
    });
}  // namespace

}  // namespace Hidden
