#pragma once
// A sprite in the 2D world, drawn by the cameras whose culling mask holds
// its node's layer. Its size in world units is the sprite's pixel size over
// its pixels-per-unit, placed by the sprite's pivot at the node's position
// and transformed by the node's world matrix.
#include <string>

#include "platform/core/animatable.h"
#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/world/world_types.h"

namespace platform {

class SpriteRenderer : public Component, public Animatable, public WorldDrawable {
 public:
  // Screen fields.
  SpritePtr sprite;
  Color color;          // tints the sprite; alpha is its opacity
  bool flipX = false;   // mirrors the sprite about its pivot
  bool flipY = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  // Where its picture is opaque it hides the colliders drawn behind it from
  // point queries (clutter in front of a findable object).
  bool occludesPicks = false;

  // The sprite's rectangle in the node's own units (empty without a sprite).
  Rect LocalRect() const;
  // World-space box around the drawn sprite (the node's position, zero size, without a sprite).
  Bounds2D bounds() const;
  // Whether the picture is at least half opaque at the world point, with the
  // node's transform, the flips and the sprite's pivot and rectangle
  // honoured; false without a sprite, outside it, or where the node's
  // transform has no inverse. The tint's alpha does not count.
  bool OpaqueAt(Vec2 worldPoint) const;

  Color animColor() const override { return color; }
  void SetAnimColor(Color c) override { color = c; }

  int sortingLayerIndex() const override;
  int sortingOrderValue() const override { return sortingOrder; }
  void DrawWorld(DrawList& list, const CameraView& view) const override;
};

}  // namespace platform
