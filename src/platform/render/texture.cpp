#include "platform/render/texture.h"

#include <atomic>

namespace platform {
namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

void PixelBuffer::Resize(int w, int h) {
  width = w < 0 ? 0 : w;
  height = h < 0 ? 0 : h;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
}

Texture::Texture(int width, int height, std::string name) : name_(std::move(name)), id_(NextTextureId()) {
  pixels_.Resize(width, height);
}

Texture::Texture(PixelBuffer pixels, std::string name)
    : pixels_(std::move(pixels)), name_(std::move(name)), id_(NextTextureId()) {
  // A buffer whose size disagrees with its pixels would be read out of bounds.
  if (pixels_.rgba.size() != static_cast<size_t>(pixels_.width) * pixels_.height * 4) pixels_.Resize(0, 0);
}

}  // namespace platform
