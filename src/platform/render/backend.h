#pragma once
// Where frames go. The window backend shows them, the offscreen backend keeps
// the last frame in memory (and can write it as PNG), the null backend drops
// them. Frames are in reference pixels (1920x1080); the backend scales.
#include <memory>
#include <string>

#include "platform/render/draw_list.h"

namespace platform {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void DrawFrame(const DrawList& list, Color clear) = 0;
  // Draws a list into a texture's pixels (cameras that draw into textures).
  virtual void DrawToTexture(const DrawList& list, Color clear, Texture& target, Vec2 referenceSize);
  // The last frame's pixels, when the backend keeps them.
  virtual const PixelBuffer* LastFrame() const { return nullptr; }
  // The drawable size in real pixels (the window's letterboxed area).
  virtual Vec2 OutputSize() const = 0;
};

// Draws nothing; the frame's pictures let go of their decoded pixels (those
// that can decode them again), since nothing here will read them.
class NullBackend : public RenderBackend {
 public:
  void DrawFrame(const DrawList& list, Color) override;
  Vec2 OutputSize() const override { return {1920, 1080}; }
};

// Software rendering into memory at a chosen size. A frame is rasterised
// when LastFrame() first asks for it, so headless runs pay nothing for the
// frames nobody looks at; the pictures it draws are the textures as they are
// at that moment.
class OffscreenBackend : public RenderBackend {
 public:
  OffscreenBackend(int width = 1920, int height = 1080);
  void DrawFrame(const DrawList& list, Color clear) override;
  const PixelBuffer* LastFrame() const override;
  Vec2 OutputSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }

 private:
  int width_, height_;
  mutable PixelBuffer frame_;  // made when first rasterised
  mutable DrawList pending_;
  // Before any frame: all zero.
  mutable Color clear_{0, 0, 0, 0};
  mutable bool drawn_ = false;
};

// Writes pixels as a PNG file; false with an error text.
bool WritePng(const PixelBuffer& pixels, const std::string& path, std::string& error);
// The same without the alpha: a 24-bit RGB PNG (what a share sheet expects of
// a photo); the alpha is ignored, not blended.
bool WriteRgbPng(const PixelBuffer& pixels, const std::string& path, std::string& error);

}  // namespace platform
