#pragma once
// A screen-space canvas: the node carrying it fills the screen and its
// subtree is drawn depth first in sibling order (later siblings on top) as a
// draw source of the Renderer at sortingOrder. Layout is done in canvas
// units: referenceResolution units fill the 1920x1080 reference screen,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend.
// A canvas below another canvas is part of it, unless overrideSorting makes
// it draw on its own at its sortingOrder.
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

namespace platform {

class Renderer;

class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  int sortingOrder = 0;
  Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  float matchWidthOrHeight = 0;
  bool overrideSorting = false;

  // Canvas units shown on the screen, and screen pixels per unit.
  Vec2 canvasSize() const;
  float scaleFactor() const;
  // True unless a canvas above this one draws it.
  bool drawsItself() const;
  void SetSortingOrder(int order);

  // Lays the subtree out (layout groups, size fitters) and lists its
  // graphics in draw order, bottom first.
  void CollectItems(std::vector<UiDrawItem>& out);
  // Appends the canvas's quads (what the draw source does each frame).
  void Draw(DrawList& list);

  // Canvases that draw themselves, topmost first (for raycasts).
  static std::vector<Canvas*> DrawingCanvases();
  // Runs the layout pass of every canvas now.
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool IsRootCanvas() const;
  void Register();
  void Unregister();
  Renderer* renderer_ = nullptr;
  int sourceId_ = 0;
  long long sequence_ = 0;
  // Scratch lists kept between frames so drawing does not allocate.
  std::vector<UiDrawItem> items_;
  std::vector<std::pair<const Node*, const Node*>> scrollClips_;
};

// Clips the drawing and the raycasts of its subtree to its rect (axis-aligned
// screen bounds). "Mask" is the same, optionally hiding its own graphic.
class RectMask2D : public Component {};
class Mask : public RectMask2D {
 public:
  bool showMaskGraphic = true;
};

}  // namespace platform
