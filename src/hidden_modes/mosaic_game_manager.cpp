/*
 * Cuts the level's background picture into tiles, shuffles them and ends the level once the board
 * is solved. Start runs SetUp, which lays out the tiles after a delay; StartGame runs Shuffle,
 * which needs those tiles to be there. Each tile carries its home slot and its present slot, and
 * the shuffle and the hint both move tiles through SwapElements, which exchanges only the present
 * ones. gameStarted marks the time of play: Shuffle sets it at its very end and Finish clears it
 * first. Finish then scores the board, waits, plays the departure and hands over to the
 * GameplayManager.
 */
#include "hidden_modes/mosaic_game_manager.h"

#include <string>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden_modes/hidden_sound_manager.h"
#include "hidden_modes/mosaic_layout.h"
#include "hidden_modes/mosaic_part_script.h"
#include "hidden_modes/mosaic_tutorial_seam.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/world/sprite_renderer.h"

namespace Hidden {

using platform::Log;
using platform::Node;
using platform::Ref;

bool MosaicGameManager::gameStarted = false;
Ref<MosaicGameManager> MosaicGameManager::mosaicGameManager;

namespace {

const bool reset = platform::AddProcessReset([] {
  MosaicGameManager::gameStarted = false;
  MosaicGameManager::mosaicGameManager = {};
});

constexpr const char* kBackground = "SceneHolder/BackgroundHolder/BackgroundImage";
constexpr const char* kDepart = "MosaicBackgroundDepart";

// Coins of a finished board, by its tile count; -1 leaves them as they are.
int CoinsFor(int tiles) { return tiles == 7 ? 5 : tiles == 10 ? 7 : tiles == 13 ? 9 : -1; }

// The slot goes into the anchored position, and x and y of the local position are cleared so the
// place is not given twice. The node's own z is kept.
void Place(Node* node, platform::Vec2 at) {
  if (node == nullptr) return;
  node->rect.anchoredPosition = at;
  node->localPosition = {0, 0, node->localPosition.z};
}

}  // namespace

void MosaicGameManager::Awake() {
  gameStarted = false;
  levelTexture = nullptr;
  // LayOut appends to this list, so it has to start empty.
  mosaicParts.clear();
}

void MosaicGameManager::Start() { StartRoutine("SetUp", SetUp()); }

void MosaicGameManager::OnDestroy() {
  // gameStarted is shared by all boards, so only the board registered at the moment may clear it;
  // an older one destroyed late leaves the newer one's play alone.
  if (mosaicGameManager.get() == this) {
    mosaicGameManager = {};
    gameStarted = false;
  }
}

platform::Routine MosaicGameManager::SetUp() {
  // Taken before the wait and kept in levelTexture for LayOut. Without a background it stays null
  // and the tiles are laid out without a texture.
  if (Node* background = platform::SceneManager::Find(kBackground))
    if (auto* picture = background->GetComponent<platform::SpriteRenderer>()) levelTexture = picture->sprite;
  co_await platform::Seconds(kSetUpDelay);
  if (GameplayManager* gm = GameplayManager::gameplayManager.get()) (void)gm->GetNumberOfHiddenObjects();
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const int difficulty = manager ? manager->levelDifficulty : 0;
  const int tiles = MosaicTileCount(difficulty);
  if (tiles == 0)
    Log::Error("Hidden.MosaicGameManager: difficulty " + std::to_string(difficulty) + " has no mosaic board");
  else
    LayOut(tiles);
  // Published last, so whoever reaches the board through it finds the set-up finished. This also
  // happens when no board could be laid out; Shuffle then meets too few tiles and ends the level.
  mosaicGameManager = this;
  selectedPart = {};
  laidOut_ = true;
}

void MosaicGameManager::LayOut(int tiles) {
  Node* holder = mosaicPartsHolder.get();
  if (holder == nullptr || holder->childCount() < tiles) {
    Log::Error("Hidden.MosaicGameManager: the board has " + std::to_string(holder ? holder->childCount() : 0) +
               " tiles of the " + std::to_string(tiles) + " it needs");
    return;
  }
  const std::vector<MosaicSlot> slots = MosaicLayout(tiles, {partSizeX, partSizeY}, {tileSizeX, tileSizeY}, yOffset);
  if (Node* frame = boardFrame.get()) {
    // The boards of 7, 10 and 13 tiles are 3, 4 and 5 parts across and all 3 high. With 10 tiles,
    // parts of 100 x 100 and a margin of 10, the frame is 4 x 100 + 20 = 420 wide and 3 x 100 + 20
    // = 320 high.
    const float across = static_cast<float>(tiles == 7 ? 3 : tiles == 10 ? 4 : 5);
    frame->rect.sizeDelta = {across * partSizeX + 2 * frameMargin, 3 * partSizeY + 2 * frameMargin};
  }
  const platform::Sprite* picture = levelTexture.get();
  const auto texture = picture ? picture->texture : nullptr;
  for (int i = 0; i < holder->childCount(); ++i) {
    Node* tileNode = holder->child(i);
    // Boards smaller than the holder leave the spare tiles and slots out.
    const bool used = i < tiles;
    tileNode->SetActive(used);
    for (const Ref<Node>& decorations : {mosaicDarkPartsHolder, mosaicLightPartsHolder})
      if (decorations && i < decorations->childCount()) decorations->child(i)->SetActive(used);
    if (!used) continue;
    const MosaicSlot& slot = slots[static_cast<size_t>(i)];
    Place(tileNode, slot.position);
    tileNode->rect.sizeDelta = {tileSizeX, tileSizeY};
    for (const Ref<Node>& decorations : {mosaicDarkPartsHolder, mosaicLightPartsHolder})
      if (decorations && i < decorations->childCount()) {
        Place(decorations->child(i), slot.position);
        decorations->child(i)->rect.sizeDelta = {tileSizeX, tileSizeY};
      }
    // A tile without the script keeps its place on the board but does not join mosaicParts, so it
    // is neither shuffled nor checked.
    auto* part = tileNode->GetComponent<MosaicPartScript>();
    if (part == nullptr) {
      Log::Error("Hidden.MosaicGameManager: tile " + tileNode->name() + " has no Hidden.MosaicPartScript");
      continue;
    }
    // Every tile begins at home. From here on originalPositionIndex stays as it is, while
    // currentPositionIndex and startPosition travel with each swap.
    part->originalPositionIndex = part->currentPositionIndex = i;
    part->startPosition = {slot.position.x, slot.position.y, 0};
    if (platform::RawImage* raw = part->Picture()) {
      raw->texture = texture;
      // The slot's window is relative to the picture, which may be just a part of its texture, so
      // the picture's rect and the texture's size are needed to convert it. Without a texture the
      // window is used unchanged.
      raw->uvRect = texture ? WindowInTexture(slot.window, picture->rect, static_cast<float>(texture->width()),
                                              static_cast<float>(texture->height()))
                            : slot.window;
    }
    mosaicParts.emplace_back(part);
  }
}

// Searches by present slot, not by home, so the answer changes with each swap; null when no tile
// holds the slot.
MosaicPartScript* MosaicGameManager::TileAt(int slot) const {
  for (const Ref<MosaicPartScript>& part : mosaicParts)
    if (part && part->currentPositionIndex == slot) return part.get();
  return nullptr;
}

// ---- The shuffle.

void MosaicGameManager::StartGame() { StartRoutine("Shuffle", Shuffle()); }

platform::Routine MosaicGameManager::Shuffle() {
  co_await platform::Seconds(kShuffleDelay);
  // Off from here through the whole of play; Finish switches it on again for the departure.
  if (auto* animator = GetComponent<platform::Animator>()) animator->SetEnabled(false);
  // Both loops below depend on this. With one tile SwapRandomPair would never draw a second,
  // different one, and an empty board counts as solved, so the last loop would not end.
  if (TileCount() < 2) {
    Log::Error("Hidden.MosaicGameManager: a board of " + std::to_string(TileCount()) +
               " tiles cannot be shuffled; the level ends");
    if (GameplayManager* gm = GameplayManager::gameplayManager.get()) gm->GameOver();
    co_return;
  }
  // At least one swap, which also keeps the division below away from zero. The waits share out
  // kShuffleSeconds, so more swaps make the shuffle faster, not longer: 20 swaps wait a twentieth
  // of it each.
  const int swaps = mixNumber > 0 ? mixNumber : 1;
  for (int k = 0; k < swaps; ++k) {
    SwapRandomPair();
    co_await platform::Seconds(kShuffleSeconds / swaps);
  }
  // Random swaps can undo each other; the player never gets a whole picture.
  while (CheckIfAllElementsAreSet()) SwapRandomPair();
  // Grey marks the tiles that are out of place; those that ended up at home keep their colours.
  for (const Ref<MosaicPartScript>& part : mosaicParts)
    if (part) part->SetPictureGrey(!part->IsHome());
  if (GameplayManager* gm = GameplayManager::gameplayManager.get())
    if (gm->tutorialObject) ShowMosaicTutorial(*gm);
  // Set only after the last shuffling swap, because SwapElements reports a swap as an event while
  // this is true and the shuffle's own swaps are not to be reported.
  gameStarted = true;
  platform::PlayEvents::Emit("mosaic", {{"phase", "shuffled"}, {"tiles", std::to_string(TileCount())}});
}

void MosaicGameManager::SwapRandomPair() {
  const int n = TileCount();
  const int a = platform::Random::Range(0, n);
  int b = platform::Random::Range(0, n);
  while (b == a) b = platform::Random::Range(0, n);
  // An empty reference makes this call do nothing; the caller's loop simply draws again.
  if (mosaicParts[static_cast<size_t>(a)] && mosaicParts[static_cast<size_t>(b)])
    SwapElements(*mosaicParts[static_cast<size_t>(a)], *mosaicParts[static_cast<size_t>(b)]);
}

// ---- Play.

void MosaicGameManager::SwapElements(MosaicPartScript& element1, MosaicPartScript& element2) {
  // Slot and resting place must change hands together, or a tile would come to rest in one slot
  // while counting as being in another. If tile 2 in slot 2 meets tile 5 in slot 5, tile 2 now
  // counts as in slot 5 and has that slot's startPosition. The returning flags are set afterwards,
  // so they refer to the new places.
  std::swap(element1.currentPositionIndex, element2.currentPositionIndex);
  std::swap(element1.startPosition, element2.startPosition);
  element1.returningToStartPosition = element2.returningToStartPosition = true;
  selectedPart = {};
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Play_MosaicPartsSwap();
  if (gameStarted)
    platform::PlayEvents::Emit("swap", {{"tile", std::to_string(element1.originalPositionIndex)},
                                        {"with", std::to_string(element2.originalPositionIndex)}});
}

bool MosaicGameManager::CheckIfAllElementsAreSet() const {
  // A tile still being held keeps the board unsolved even if its slot is right.
  for (const Ref<MosaicPartScript>& part : mosaicParts)
    if (part && (!part->IsHome() || part->isHoldingItem)) return false;
  return true;
}

// Brings the first misplaced tile home by swapping it with the tile in its slot. One pass is
// enough: all tiles before it are at home in their own slots, so the one in its way comes later in
// the list. With tile 0 at home, tile 1 in slot 3 and tile 2 in slot 1, tiles 1 and 2 swap, and
// tile 2 goes to slot 3.
void MosaicGameManager::ShowHint() {
  MosaicPartScript* hinted = nullptr;
  for (const Ref<MosaicPartScript>& ref : mosaicParts) {
    MosaicPartScript* part = ref.get();
    if (part == nullptr) continue;
    if (hinted == nullptr) {
      if (!part->IsHome()) hinted = part;
    } else if (part->currentPositionIndex == hinted->originalPositionIndex) {
      SwapElements(*part, *hinted);
      return;
    }
  }
}

// ---- The finish.

void MosaicGameManager::GameFinished() {
  // A second call while or after the board finishes is ignored, otherwise the score and GameOver
  // would come twice.
  if (finishing_) return;
  finishing_ = true;
  StartRoutine("Finish", Finish());
}

platform::Routine MosaicGameManager::Finish() {
  // Both flags fall before the wait, so neither the board nor the level counts as being played
  // during the delay.
  gameStarted = false;
  GameplayManager::gameStarted = false;
  for (const Ref<MosaicPartScript>& part : mosaicParts)
    if (part) part->SetPictureGrey(false);
  GameplayManager* gm = GameplayManager::gameplayManager.get();
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // The level manager's point value goes first and the gameplay manager's is the fallback. 10
  // tiles at 50 points give 10 x 50 x 3 = 1500.
  if (gm) gm->score = TileCount() * (manager ? manager->basicPointsValue : gm->basicPointsValue) * 3;
  platform::PlayEvents::Emit("mosaic", {{"phase", "solved"}, {"tiles", std::to_string(TileCount())}});
  co_await platform::Seconds(kFinishDelay);
  if (auto* animator = GetComponent<platform::Animator>()) {
    animator->SetEnabled(true);
    animator->Play(kDepart);
  }
  // Only the animator component is destroyed; the tile and its picture stay on the board.
  for (const Ref<MosaicPartScript>& part : mosaicParts)
    if (part)
      if (auto* animator = part->GetComponent<platform::Animator>()) platform::Destroy(animator);
  if (SoundManager* sounds = SoundManager::Instance()) sounds->Play_MosaicGameFinish();
  // Fetched anew, since the manager found before the wait may be gone by now. Without one there is
  // no level to end.
  gm = GameplayManager::gameplayManager.get();
  if (gm == nullptr) co_return;
  if (const int coins = CoinsFor(TileCount()); coins >= 0) gm->coinsCollected = coins;
  gm->GameOver();
}

namespace {
// The part and tile sizes, the offset and the margin used by LayOut are registered here, so they
// can be set by name without touching the layout code.
const bool registered = platform::RegisterType<MosaicGameManager>(
    "Hidden.MosaicGameManager", [](platform::TypeBuilder<MosaicGameManager>& t) {
      t.Field("mixNumber", &MosaicGameManager::mixNumber);
      t.Field("mosaicPartsHolder", &MosaicGameManager::mosaicPartsHolder);
      t.Field("mosaicDarkPartsHolder", &MosaicGameManager::mosaicDarkPartsHolder);
      t.Field("mosaicLightPartsHolder", &MosaicGameManager::mosaicLightPartsHolder);
      t.Field("partSizeX", &MosaicGameManager::partSizeX);
      t.Field("partSizeY", &MosaicGameManager::partSizeY);
      t.Field("tileSizeX", &MosaicGameManager::tileSizeX);
      t.Field("tileSizeY", &MosaicGameManager::tileSizeY);
      t.Field("yOffset", &MosaicGameManager::yOffset);
      t.Field("boardFrame", &MosaicGameManager::boardFrame);
      t.Field("frameMargin", &MosaicGameManager::frameMargin);
      t.Method("StartGame", &MosaicGameManager::StartGame);
      t.Method("ShowHint", &MosaicGameManager::ShowHint);
    });
}  // namespace

// ---- The tutorial's view of the board.

MosaicPartScript* MosaicGameManager::Piece(int piece) const {
  // The shared check for the tutorial's calls: a number outside the board or a tile that is gone
  // gives null, which the callers turn into null, -1 or no action.
  if (piece < 0 || piece >= TileCount()) return nullptr;
  return mosaicParts[static_cast<size_t>(piece)].get();
}

platform::Node* MosaicGameManager::PieceNode(int piece) const {
  MosaicPartScript* tile = Piece(piece);
  return tile ? tile->node() : nullptr;
}

int MosaicGameManager::HomeOf(int piece) const {
  MosaicPartScript* tile = Piece(piece);
  return tile ? tile->originalPositionIndex : -1;
}

// Equal to HomeOf when the tile is in its right place.
int MosaicGameManager::SlotOf(int piece) const {
  MosaicPartScript* tile = Piece(piece);
  return tile ? tile->currentPositionIndex : -1;
}

void MosaicGameManager::SetPieceEnabled(int piece, bool on) {
  if (MosaicPartScript* tile = Piece(piece)) tile->SetEnabled(on);
}

// The piece number plays no part: any selected tile counts as acting on every piece. SwapElements
// empties the selection, so the answer is false again after a swap.
bool MosaicGameManager::PieceActedOn(int /*piece*/) const { return selectedPart.get() != nullptr; }

}  // namespace Hidden
