#include "platform/render/placeholder_picture.h"

#include <cstdlib>

namespace platform {

namespace {
constexpr int kSize = 64;
constexpr int kCell = 8;
constexpr int kFrame = 3;

void Put(PixelBuffer& pixels, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p = pixels.At(x, y);
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = 255;
}

SpritePtr MakePlaceholder() {
  PixelBuffer pixels;
  pixels.Resize(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool frame = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
      // Both diagonals, two pixels wide.
      const bool cross = std::abs(x - y) <= 1 || std::abs(x + y - (kSize - 1)) <= 1;
      if (frame || cross)
        Put(pixels, x, y, 40, 40, 48);
      else if (((x / kCell) + (y / kCell)) % 2 == 0)
        Put(pixels, x, y, 230, 60, 200);
      else
        Put(pixels, x, y, 170, 170, 178);
    }
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "missing picture";
  sprite->texture = std::make_shared<Texture>(std::move(pixels), "missing picture");
  sprite->rect = {0, 0, kSize, kSize};
  return sprite;
}
}  // namespace

SpritePtr PlaceholderSprite() {
  static const SpritePtr placeholder = MakePlaceholder();
  return placeholder;
}

bool IsPlaceholder(const SpritePtr& sprite) { return sprite && sprite == PlaceholderSprite(); }

}  // namespace platform
