#pragma once
// Where the mosaic's tiles sit and which window of the level picture each
// shows. Three centred rows, each offset by half a tile from the next:
// 2, 3, 2 tiles (7), 3, 4, 3 (10) or 4, 5, 4 (13). The picture is laid behind
// the widest board (five slots across, three rows down, centred on the middle
// row), so every board size shows a seamless picture and the 7- and 10-tile
// boards show its middle.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_types.h"

namespace Hidden {

struct MosaicSlot {
  platform::Vec2 position;  // the slot's centre on the board
  platform::UvRect window;  // the tile's picture window, 0..1, y up
};

// The tile count of a level difficulty: 7, 10 or 13; 0 for a difficulty
// without a board (below 0). Above 2 (the replay after three stars) is the
// largest board.
int MosaicTileCount(int difficulty);

// The slots of a board of `tiles` tiles (7, 10 or 13; any other count gives
// none). `spacing` is the slot distance across and down, `tileSize` the size
// of a tile (at most the spacing; the rest is grout), `yOffset` the middle
// row's height.
std::vector<MosaicSlot> MosaicLayout(int tiles, platform::Vec2 spacing, platform::Vec2 tileSize, float yOffset);

// A slot's window mapped into a sprite's rectangle of its texture (pixels,
// y down from the top), so a picture from a sheet is cut the same way.
platform::UvRect WindowInTexture(platform::UvRect window, platform::Rect spriteRect, float textureWidth,
                                 float textureHeight);

}  // namespace Hidden
