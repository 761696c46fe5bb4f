#pragma once
// Pictures in memory. A Texture owns RGBA8 pixels on the CPU (straight alpha,
// rows top to bottom); backends upload them when first drawn and again after
// MarkChanged(). A Sprite is a rectangle of a texture with a pivot.
//
// A texture may be made from its size and a decoder: its pixels are then
// decoded when first asked for, so a picture nobody draws costs only its
// file's bytes. Such a texture keeps its decoder, so whoever has taken its
// pixels elsewhere (a window's texture, the rasteriser's premultiplied copy)
// can let the decoded pixels go; they are decoded again if asked for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  void Resize(int w, int h);
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class Texture {
 public:
  // Fills out with the picture's pixels, width x height; whatever it leaves
  // (a failure is the decoder's to report) is made that size.
  using Decoder = std::function<void(PixelBuffer& out)>;

  Texture(int width, int height, std::string name = "");
  explicit Texture(PixelBuffer pixels, std::string name = "");
  // Pixels decoded by decode when first needed, and again after
  // ReleasePixels(); width and height hold from the start. heldBytes: what
  // the decoder keeps (its file's bytes).
  Texture(int width, int height, Decoder decode, size_t heldBytes, std::string name = "");
  // Pixels given now that decode makes again once they were let go of (a
  // line of text drawn again); heldBytes: what decode keeps.
  Texture(PixelBuffer pixels, Decoder decode, size_t heldBytes, std::string name = "");
  // A copy is a new texture (its own id); assigning pixels counts as a change.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  int width() const { return decode_ ? width_ : pixels_.width; }
  int height() const { return decode_ ? height_ : pixels_.height; }
  const std::string& name() const { return name_; }
  const PixelBuffer& pixels() const {
    Decode();
    return pixels_;
  }
  // Write access; call MarkChanged() after writing. The texture is then its
  // own pixels: they are never let go of or decoded again.
  PixelBuffer& mutablePixels();
  // True while a decoded texture holds none of its pixels: before they are
  // first asked for, and after they were let go of.
  bool pendingDecode() const { return decode_ && !held_ && premultipliedVersion_ != version_; }
  // Lets go of the straight pixels when they can be decoded again (a texture
  // from a decoder, not written since); the premultiplied copy, the opacity
  // mask and the bounds stay. Whoever asks for pixels() later gets them
  // decoded anew. Does nothing for other textures.
  void ReleasePixels() const;
  // The painted part: the pixels of VisibleBounds() with one pixel around
  // (within the picture), so filtering at its edge is the same as over the
  // whole; at is its top left corner. What a window uploads. A decoded
  // picture whose bounds are worked out from pixels decoded for that keeps
  // only this part (the pixels are let go of), so a screen's first frame
  // does not hold every new picture whole at once. Empty when nothing is
  // painted.
  const PixelBuffer& PaintedPixels(Vec2& at) const;
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  // A unique id for backend caches.
  uint64_t id() const { return id_; }
  // The pixels with colour premultiplied by alpha, made again when first
  // asked for after MarkChanged() (the CPU rasteriser samples these). A
  // texture that can decode its pixels again keeps only this copy: its
  // straight pixels are premultiplied in place.
  const PixelBuffer& premultipliedPixels() const;
  // Bytes held: the pixels, the premultiplied copy and the opacity mask once
  // made, and what the decoder keeps.
  size_t memoryBytes() const {
    return (decode_ ? heldBytes_ : 0) + pixelBytes() + opaque_.capacity() * sizeof(uint64_t);
  }
  // Bytes of decoded pixels held (straight, premultiplied and the painted part).
  size_t pixelBytes() const {
    return pixels_.rgba.capacity() + premultiplied_.rgba.capacity() + painted_.rgba.capacity();
  }
  // Whether the pixel at (x, y down) is at least half opaque; false outside
  // the picture. Reads one bit a pixel, made from the alpha when first asked
  // for (again after MarkChanged()) and kept apart from the pixels, for
  // picking by the picture's shape. The mask, VisibleBounds() and Opaque()
  // are worked out together in one pass over the alpha.
  bool OpaqueAt(int x, int y) const;
  // The smallest rectangle of pixels (y down) holding every pixel that is not
  // fully transparent; empty when there is none. Worked out again when first
  // asked for after MarkChanged(), so a layer drawn over a whole canvas
  // costs only the part it paints.
  Rect VisibleBounds() const;
  // True when every pixel is fully opaque (worked out again when first asked
  // for after MarkChanged()): drawn untinted, such a picture can be copied
  // over what is below instead of blended.
  bool Opaque() const;

 private:
  void Decode() const {
    if (!held_) RunDecoder();
  }
  void RunDecoder() const;
  // The rectangle PaintedPixels() covers, from the facts; empty when nothing is painted.
  Rect PaintedRect() const;
  // The bounds, the opacity mask and whether all is opaque, from the alpha.
  void MakeAlphaFacts() const;

  mutable PixelBuffer pixels_;
  // Whether pixels_ holds the pixels; false only for a decoded texture whose
  // pixels were not decoded yet or were let go of.
  mutable bool held_ = true;
  // The size and decoder of a picture from a file; none once written to.
  int width_ = 0, height_ = 0;
  Decoder decode_;
  size_t heldBytes_ = 0;
  // The painted part as cut by PaintedPixels() (empty until then), at paintedAt_.
  mutable PixelBuffer painted_;
  mutable Vec2 paintedAt_;
  mutable uint64_t paintedVersion_ = 0;
  mutable PixelBuffer premultiplied_;
  mutable uint64_t premultipliedVersion_ = 0;
  mutable Rect visible_;
  mutable std::vector<uint64_t> opaque_;  // rows of (width + 63) / 64 words
  mutable bool fullyOpaque_ = false;
  mutable int factsWidth_ = 0, factsHeight_ = 0;
  mutable uint64_t factsVersion_ = 0;
  std::string name_;
  uint64_t version_ = 1;
  uint64_t id_;
};

// Pictures in memory: how many, and the bytes they hold.
struct PictureMemory {
  int pictures = 0;
  size_t bytes = 0;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                 // in texture pixels, y down from the top
  Vec2 pivot{0.5f, 0.5f};    // in the rect, 0..1, y up (0,0 = bottom left)
  float pixelsPerUnit = 100;
  // 9-slice borders in pixels (left, bottom, right, top); all zero for none.
  float border[4] = {0, 0, 0, 0};
  float width() const { return rect.width; }
  float height() const { return rect.height; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
