#include "platform/render/texture.h"

#include <algorithm>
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

Texture::Texture(int width, int height, Decoder decode, size_t heldBytes, std::string name)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), decode_(std::move(decode)), heldBytes_(heldBytes),
      name_(std::move(name)), id_(NextTextureId()) {
  if (!decode_) pixels_.Resize(width_, height_);
}

Texture::Texture(const Texture& other) : pixels_(other.pixels()), name_(other.name_), id_(NextTextureId()) {}

Texture& Texture::operator=(const Texture& other) {
  if (this != &other) {
    pixels_ = other.pixels();
    decode_ = nullptr;
    name_ = other.name_;
    MarkChanged();
  }
  return *this;
}

void Texture::RunDecoder() const {
  // Taken first, so a decoder that asks for the pixels again does not recurse.
  Decoder decode = std::move(decode_);
  decode_ = nullptr;
  PixelBuffer out;
  decode(out);
  // The size was promised before decoding: anything else is made to fit it.
  if (out.width != width_ || out.height != height_ ||
      out.rgba.size() != static_cast<size_t>(width_) * height_ * 4)
    out.Resize(width_, height_);
  pixels_ = std::move(out);
}

const PixelBuffer& Texture::premultipliedPixels() const {
  Decode();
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

Rect Texture::VisibleBounds() const {
  Decode();
  if (visibleVersion_ != version_) {
    int x0 = pixels_.width, y0 = pixels_.height, x1 = -1, y1 = -1;
    for (int y = 0; pixels_.width > 0 && y < pixels_.height; ++y) {
      const uint8_t* row = pixels_.At(0, y);
      int first = -1, last = -1;
      for (int x = 0; x < pixels_.width; ++x)
        if (row[x * 4 + 3] != 0) {
          if (first < 0) first = x;
          last = x;
        }
      if (first < 0) continue;
      x0 = std::min(x0, first), x1 = std::max(x1, last);
      y0 = std::min(y0, y), y1 = y;
    }
    visible_ = x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    visibleVersion_ = version_;
  }
  return visible_;
}

bool Texture::OpaqueAt(int x, int y) const {
  Decode();
  const int w = pixels_.width, h = pixels_.height;
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  const size_t words = (static_cast<size_t>(w) + 63) / 64;
  if (opaqueVersion_ != version_) {
    opaque_.assign(words * h, 0);
    for (int py = 0; py < h; ++py) {
      const uint8_t* row = pixels_.At(0, py);
      uint64_t* bits = &opaque_[py * words];
      for (int px = 0; px < w; ++px)
        if (row[px * 4 + 3] >= 128) bits[px >> 6] |= uint64_t{1} << (px & 63);
    }
    opaqueVersion_ = version_;
  }
  return (opaque_[y * words + (x >> 6)] >> (x & 63)) & 1;
}

bool Texture::Opaque() const {
  Decode();
  if (fullyOpaqueVersion_ != version_) {
    const std::vector<uint8_t>& rgba = pixels_.rgba;
    size_t i = 3;
    while (i < rgba.size() && rgba[i] == 255) i += 4;
    fullyOpaque_ = !rgba.empty() && i >= rgba.size();
    fullyOpaqueVersion_ = version_;
  }
  return fullyOpaque_;
}

}  // namespace platform
