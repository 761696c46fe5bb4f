/*
 * Holds a picture's pixels and what is worked out from them: a premultiplied copy, the cropped
 * painted part, and the bounds with an opacity mask. Each derived part records the version it was
 * made for and is remade when asked for after MarkChanged(); versions start at 1, so a recorded 0
 * means not made. With a decoder, the straight pixels come and go behind const methods, tracked by
 * held_. A reference from pixels() may therefore be emptied by a later ReleasePixels() or
 * premultipliedPixels().
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {
// Ids are not reused, so a cache keyed by id cannot take a new texture for a freed one.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

void PixelBuffer::Resize(int w, int h) {
  width = w < 0 ? 0 : w;
  height = h < 0 ? 0 : h;
  // Old contents are dropped, not kept: all pixels become transparent black. The cast comes first
  // so the product is computed in size_t; 40000 x 40000 x 4 would overflow an int.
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

// held_ is declared before decode_, so it tests decode before that is moved from. Without a
// decoder this is a plain blank texture.
Texture::Texture(int width, int height, Decoder decode, size_t heldBytes, std::string name)
    : held_(decode == nullptr), width_(std::max(width, 0)), height_(std::max(height, 0)), decode_(std::move(decode)),
      heldBytes_(heldBytes), name_(std::move(name)), id_(NextTextureId()) {
  if (!decode_) pixels_.Resize(width_, height_);
}

Texture::Texture(PixelBuffer pixels, Decoder decode, size_t heldBytes, std::string name)
    : pixels_(std::move(pixels)), width_(pixels_.width), height_(pixels_.height), decode_(std::move(decode)),
      heldBytes_(heldBytes), name_(std::move(name)), id_(NextTextureId()) {
  if (pixels_.rgba.size() != static_cast<size_t>(pixels_.width) * pixels_.height * 4) {
    pixels_.Resize(0, 0);
    width_ = height_ = 0;
  }
}

// Reading other.pixels() decodes the source if need be. The copy gets no decoder, so it owns its
// pixels for good.
Texture::Texture(const Texture& other) : pixels_(other.pixels()), name_(other.name_), id_(NextTextureId()) {}

Texture& Texture::operator=(const Texture& other) {
  if (this != &other) {
    pixels_ = other.pixels();
    held_ = true;
    decode_ = nullptr;
    name_ = other.name_;
    // The id stays the same, so the new version is what tells caches that the picture changed.
    MarkChanged();
  }
  return *this;
}

// Decoding comes before the decoder is dropped: afterwards there would be no way to get the pixels
// back.
PixelBuffer& Texture::mutablePixels() {
  Decode();
  decode_ = nullptr;
  return pixels_;
}

Rect Texture::PaintedRect() const {
  const Rect seen = visible_;
  if (seen.width <= 0) return {};
  // For visible pixels at (10, 20) sized 30 x 40 in a large picture, this gives (9, 19) sized 32 x
  // 42. At the picture's edge the extra pixel is cut off.
  const int x0 = std::max(0, static_cast<int>(seen.x) - 1), y0 = std::max(0, static_cast<int>(seen.y) - 1);
  const int x1 = std::min(factsWidth_, static_cast<int>(seen.x + seen.width) + 1);
  const int y1 = std::min(factsHeight_, static_cast<int>(seen.y + seen.height) + 1);
  return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
}

const PixelBuffer& Texture::PaintedPixels(Vec2& at) const {
  if (factsVersion_ != version_) MakeAlphaFacts();
  const Rect r = PaintedRect();
  at = {r.x, r.y};
  // The whole picture is its own painted part: no copy.
  if (r.width == factsWidth_ && r.height == factsHeight_ && r.width > 0) return pixels();
  if (paintedVersion_ != version_) {
    painted_ = PixelBuffer{};
    if (r.width > 0) {
      const PixelBuffer& px = pixels();
      const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
      const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
      painted_.Resize(w, h);
      for (int y = 0; y < h; ++y) std::copy(px.At(x0, y0 + y), px.At(x0, y0 + y) + w * 4, painted_.At(0, y));
    }
    // Set even when nothing is painted, so the empty result is remembered too.
    paintedVersion_ = version_;
  }
  return painted_;
}

void Texture::RunDecoder() const {
  // Marked held first, so a decoder that asks for the pixels again does not recurse.
  held_ = true;
  PixelBuffer out;
  decode_(out);
  // The size was promised before decoding: anything else is made to fit it.
  if (out.width != width_ || out.height != height_ ||
      out.rgba.size() != static_cast<size_t>(width_) * height_ * 4)
    out.Resize(width_, height_);
  pixels_ = std::move(out);
}

void Texture::ReleasePixels() const {
  if (!decode_) return;
  pixels_ = PixelBuffer{};  // its memory goes too
  held_ = false;
  painted_ = PixelBuffer{};
  // Version 0 matches no real version, so the painted part is cut again on the next request.
  paintedVersion_ = 0;
}

const PixelBuffer& Texture::premultipliedPixels() const {
  if (premultipliedVersion_ == version_) return premultiplied_;
  if (decode_) {
    // Decoded again if need be, premultiplied in place, and not kept straight.
    Decode();
    // Moved, not copied, so the two forms are never held at once.
    premultiplied_ = std::move(pixels_);
    pixels_ = PixelBuffer{};
    held_ = false;
    uint8_t* p = premultiplied_.rgba.data();
    for (size_t i = 0; i + 3 < premultiplied_.rgba.size(); i += 4) {
      const uint32_t a = p[i + 3];
      // Adding 127 rounds to nearest: colour 200 at alpha 128 is 25727 / 255, giving 100.
      for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>((p[i + c] * a + 127) / 255);
    }
  } else {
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
  }
  premultipliedVersion_ = version_;
  return premultiplied_;
}

void Texture::MakeAlphaFacts() const {
  // Decoded for this alone, the pixels are not kept whole (see PaintedPixels()).
  const bool decodedForThis = decode_ && !held_ && premultipliedVersion_ != version_;
  // Premultiplying keeps the alpha, so either copy will do.
  const PixelBuffer& px = premultipliedVersion_ == version_ && !held_ ? premultiplied_ : pixels();
  const int w = px.width, h = px.height;
  // One bit a pixel, with rows starting on a fresh word: width 100 takes 2 words, and x 70 is bit
  // 6 of the second.
  const size_t words = (static_cast<size_t>(w) + 63) / 64;
  opaque_.assign(words * h, 0);
  opaque_.shrink_to_fit();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  bool allOpaque = w > 0 && h > 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px.At(0, y);
    uint64_t* bits = &opaque_[y * words];
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a >= 128) bits[x >> 6] |= uint64_t{1} << (x & 63);
      if (a != 255) allOpaque = false;
      if (a != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    // A fully transparent row must not widen the bounds.
    if (first < 0) continue;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  // The last column and row are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  visible_ = x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
  fullyOpaque_ = allOpaque;
  factsWidth_ = w;
  factsHeight_ = h;
  // Set before PaintedPixels() is called below, which would otherwise start this pass again.
  factsVersion_ = version_;
  // The part is cut while the whole is still held, so nothing is decoded twice. When the part
  // would be the whole picture, the pixels simply stay.
  if (const Rect r = PaintedRect(); decodedForThis && (r.width < w || r.height < h)) {
    Vec2 at;
    PaintedPixels(at);
    pixels_ = PixelBuffer{};
    held_ = false;
  }
}

Rect Texture::VisibleBounds() const {
  if (factsVersion_ != version_) MakeAlphaFacts();
  return visible_;
}

bool Texture::OpaqueAt(int x, int y) const {
  if (factsVersion_ != version_) MakeAlphaFacts();
  const int w = factsWidth_, h = factsHeight_;
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  const size_t words = (static_cast<size_t>(w) + 63) / 64;
  return (opaque_[y * words + (x >> 6)] >> (x & 63)) & 1;
}

bool Texture::Opaque() const {
  if (factsVersion_ != version_) MakeAlphaFacts();
  return fullyOpaque_;
}

}  // namespace platform
