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

Texture::Texture(const Texture& other) : pixels_(other.pixels_), name_(other.name_), id_(NextTextureId()) {}

Texture& Texture::operator=(const Texture& other) {
  if (this != &other) {
    pixels_ = other.pixels_;
    name_ = other.name_;
    MarkChanged();
  }
  return *this;
}

const PixelBuffer& Texture::premultipliedPixels() const {
  if (premultipliedVersion_ != version_) {
    premultiplied_.width = pixels_.width;
    premultiplied_.height = pixels_.height;
    premultiplied_.rgba.resize(pixels_.rgba.size());
    const uint8_t* src = pixels_.rgba.data();
    uint8_t* dst = premultiplied_.rgba.data();
    for (size_t i = 0; i + 3 < pixels_.rgba.size(); i += 4) {
      const uint32_t a = src[i + 3];
      for (int c = 0; c < 3; ++c) dst[i + c] = static_cast<uint8_t>((src[i + c] * a + 127) / 255);
      dst[i + 3] = static_cast<uint8_t>(a);
    }
    premultipliedVersion_ = version_;
  }
  return premultiplied_;
}

}  // namespace platform
