#pragma once
// Image draws a sprite (or a plain colour without one) in its node's rect:
// stretched (Simple), nine-sliced by the sprite's borders (Sliced), or only
// the part given by fillAmount (Filled: Horizontal, Vertical, Radial360).
// RawImage draws a whole texture through a uv window.
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetSprite(SpritePtr s) { sprite = std::move(s); }
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
  // Resizes the node to the sprite's size in pixels.
  void SetNativeSize();

  void Populate(DrawList& list, const UiDrawItem& item) override;
  float PreferredSize(Axis axis) override;

  bool hasFill() const override { return true; }
  float animFill() const override { return fillAmount; }
  void SetAnimFill(float f) override { SetFillAmount(f); }

 private:
  void PopulateSliced(DrawList& list, const UiDrawItem& item, Color c);
  void PopulateFilled(DrawList& list, const UiDrawItem& item, Rect r, Color c);
};

STORYHUNT_ENUM_NAMES(Image::Type, "Simple", "Sliced", "Filled");
STORYHUNT_ENUM_NAMES(Image::FillMethod, "Horizontal", "Vertical", "Radial360");

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  UvRect uvRect;

  void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
  void Populate(DrawList& list, const UiDrawItem& item) override;
  float PreferredSize(Axis axis) override;
};

}  // namespace platform
