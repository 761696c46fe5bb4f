/*
 * Implements drawing into a texture and the two backends that need no window: one discards frames,
 * the other stores the newest list and rasterises it on request.
 */
#include "platform/render/backend.h"

#include <algorithm>

namespace platform {

void RenderBackend::DrawToTexture(const DrawList& list, Color clear, Texture& target, Vec2 referenceSize) {
  PixelBuffer& pixels = target.mutablePixels();
  Rasterize(list, pixels, referenceSize, clear);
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
  // Repeated calls return the same buffer without rasterising again, until DrawFrame clears
  // drawn_; the next call then overwrites that buffer.
  if (!drawn_) {
    if (frame_.width != width_ || frame_.height != height_) frame_.Resize(width_, height_);
    Rasterize(pending_, frame_, {1920, 1080}, clear_);
    drawn_ = true;
  }
  return &frame_;
}

}  // namespace platform
