#include "platform/render/backend.h"

#include <algorithm>

namespace platform {
namespace {
void Clear(PixelBuffer& buffer, Color clear) {
  auto byte = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
  const uint8_t px[4] = {byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a)};
  for (size_t i = 0; i < buffer.rgba.size(); i += 4) std::copy(px, px + 4, &buffer.rgba[i]);
}
}  // namespace

void RenderBackend::DrawToTexture(const DrawList& list, Color clear, Texture& target, Vec2 referenceSize) {
  PixelBuffer& pixels = target.mutablePixels();
  Clear(pixels, clear);
  Rasterize(list, pixels, referenceSize);
  target.MarkChanged();
}

void NullBackend::DrawFrame(const DrawList& list, Color) {
  for (const DrawQuad& q : list.quads())
    if (q.texture) q.texture->ReleasePixels();
}

OffscreenBackend::OffscreenBackend(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

void OffscreenBackend::DrawFrame(const DrawList& list, Color clear) {
  pending_ = list;
  clear_ = clear;
  drawn_ = false;
}

const PixelBuffer* OffscreenBackend::LastFrame() const {
  if (!drawn_) {
    if (frame_.width != width_ || frame_.height != height_) frame_.Resize(width_, height_);
    Clear(frame_, clear_);
    Rasterize(pending_, frame_, {1920, 1080});
    drawn_ = true;
  }
  return &frame_;
}

}  // namespace platform
