/*
 * Paints a checkerboard with a frame and a cross into a pixel buffer, repeating every 64 pixels.
 * The shared sprite holds one such tile, built on the first request and returned by later ones, so
 * comparing pointers is enough to recognise it.
 */
#include "platform/render/placeholder_picture.h"

#include <cstdlib>

namespace platform {

namespace {
constexpr int kSize = 64;
constexpr int kCell = 8;
constexpr int kFrame = 3;

// The pattern's colour at a pixel of one 64x64 tile.
void Put(PixelBuffer& pixels, int px, int py, int x, int y) {
  const bool frame = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
  // Both diagonals, two pixels wide.
  const bool cross = std::abs(x - y) <= 1 || std::abs(x + y - (kSize - 1)) <= 1;
  uint8_t* p = pixels.At(px, py);
  // Cells alternate by the parity of column plus row: pixel (20, 10) lies in cell (2, 1), sum 3,
  // so it is grey.
  const bool dark = frame || cross, magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
  p[0] = dark ? 40 : magenta ? 230 : 170;
  p[1] = dark ? 40 : magenta ? 60 : 170;
  p[2] = dark ? 48 : magenta ? 200 : 178;
  p[3] = 255;
}

SpritePtr MakePlaceholder() {
  PixelBuffer pixels;
  FillWithPlaceholder(pixels, kSize, kSize);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "missing picture";
  sprite->texture = std::make_shared<Texture>(std::move(pixels), "missing picture");
  sprite->rect = {0, 0, kSize, kSize};
  return sprite;
}
}  // namespace

void FillWithPlaceholder(PixelBuffer& pixels, int width, int height) {
  pixels.Resize(width, height);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) Put(pixels, x, y, x % kSize, y % kSize);
}

SpritePtr PlaceholderSprite() {
  static const SpritePtr placeholder = MakePlaceholder();
  return placeholder;
}

// A null sprite gives false without building the placeholder.
bool IsPlaceholder(const SpritePtr& sprite) { return sprite && sprite == PlaceholderSprite(); }

}  // namespace platform
