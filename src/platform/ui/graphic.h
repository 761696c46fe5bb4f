#pragma once
// Base of what a canvas draws (Image, RawImage, Text). A graphic draws in its
// node's rect; its colour is what animators change; the tint is a second
// multiplier that buttons use for their pressed and disabled looks.
#include <memory>

#include "platform/core/animatable.h"
#include "platform/core/component.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// One graphic as its canvas draws it this frame.
struct UiDrawItem {
  class Graphic* graphic = nullptr;
  NodeLayout layout;
  float alpha = 1;       // product of the canvas groups above
  bool clip = false;     // set: only pixels inside clipRect
  Rect clipRect;         // screen pixels, y down
  bool raycastable = true;  // no canvas group above blocks raycasts
  bool visible = true;      // false: hit by pointers but not drawn (a hidden mask graphic)
};

class Graphic : public Component, public Animatable {
 public:
  Color color;
  // Whether pointers can hit it (the EventSystem's raycast).
  bool raycastTarget = true;

  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  void SetColor(Color c) { color = c; }
  void SetRaycastTarget(bool on) { raycastTarget = on; }

  // Appends this graphic's quads.
  virtual void Populate(DrawList& list, const UiDrawItem& item) = 0;
  // Sizes a layout group may ask for; negative when the graphic has none.
  virtual float PreferredSize(Axis) { return -1; }

  Color animColor() const override { return color; }
  void SetAnimColor(Color c) override { color = c; }

 protected:
  // The colour quads are drawn with: colour x tint x group alpha.
  Color DrawColor(const UiDrawItem& item) const;
  // A quad from corners in the node's space (y up), in the order bottom
  // left, bottom right, top right, top left, with their uv (y down).
  void AddLocalQuad(DrawList& list, const UiDrawItem& item, const std::shared_ptr<Texture>& texture, Color c,
                    const Vec2 local[4], const Vec2 uv[4]) const;
  // An axis-aligned local rect with a uv rect given by its corners (u0,v0 top left .. u1,v1 bottom right).
  void AddLocalRect(DrawList& list, const UiDrawItem& item, const std::shared_ptr<Texture>& texture, Color c,
                    Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight) const;

 private:
  Color tint_;
};

}  // namespace platform
