/*
 * Builds a board in two steps: a difficulty becomes a tile count, and the count becomes three
 * centred rows of slots, each paired with its window of the picture. A further mapping carries
 * such a window into a sprite sheet. No state is kept between calls.
 */
#include "hidden_modes/mosaic_layout.h"

#include <array>

namespace Hidden {

namespace {

// Tiles per row, top to bottom.
std::array<int, 3> RowsOf(int tiles) {
  switch (tiles) {
    case 7: return {2, 3, 2};
    case 10: return {3, 4, 3};
    case 13: return {4, 5, 4};
    default: return {0, 0, 0};
  }
}

// The picture spans the 13-tile board: five slots across, three rows down.
constexpr float kPictureSlotsAcross = 5, kPictureRows = 3;

}  // namespace

int MosaicTileCount(int difficulty) {
  if (difficulty < 0) return 0;
  if (difficulty == 0) return 7;
  if (difficulty == 1) return 10;
  return 13;
}

std::vector<MosaicSlot> MosaicLayout(int tiles, platform::Vec2 spacing, platform::Vec2 tileSize, float yOffset) {
  std::vector<MosaicSlot> slots;
  const std::array<int, 3> rows = RowsOf(tiles);
  const float pictureWidth = kPictureSlotsAcross * spacing.x, pictureHeight = kPictureRows * spacing.y;
  for (int row = 0; row < 3; ++row) {
    const float y = yOffset + spacing.y * static_cast<float>(1 - row);
    // Centres the row on x = 0. With a spacing of 240, a row of two starts at -120 and a row of
    // three at -240.
    float x = -0.5f * spacing.x * static_cast<float>(rows[row] - 1);
    for (int i = 0; i < rows[row]; ++i, x += spacing.x) {
      MosaicSlot slot;
      slot.position = {x, y};
      if (pictureWidth > 0 && pictureHeight > 0)
        slot.window = {(x - tileSize.x / 2) / pictureWidth + 0.5f, (y - yOffset - tileSize.y / 2) / pictureHeight + 0.5f,
                       tileSize.x / pictureWidth, tileSize.y / pictureHeight};
      slots.push_back(slot);
    }
  }
  return slots;
}

platform::UvRect WindowInTexture(platform::UvRect window, platform::Rect spriteRect, float textureWidth,
                                 float textureHeight) {
  if (textureWidth <= 0 || textureHeight <= 0) return window;
  // The sprite rectangle counts y down and the window counts it up, hence the flip: a sprite 256
  // high at the top of a 1024 texture has its bottom at 0.75.
  const float left = spriteRect.x / textureWidth, bottom = 1 - (spriteRect.y + spriteRect.height) / textureHeight;
  const float w = spriteRect.width / textureWidth, h = spriteRect.height / textureHeight;
  return {left + window.x * w, bottom + window.y * h, window.width * w, window.height * h};
}

}  // namespace Hidden
