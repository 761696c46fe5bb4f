#pragma once
// Where a node sits on its canvas. A node's rect comes from its parent's rect
// and its RectData:
//   size  = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot = parent point at the anchors weighted by the pivot, + anchoredPosition
// then the node's localScale (x, y) and z rotation (degrees, counter-clockwise)
// apply around the pivot; localPosition (x, y) adds to anchoredPosition and is
// normally zero. Layout space is y up, as anchoredPosition; screen space (draw
// lists, pointers) is reference pixels with y down. The top node of the tree
// carries the Canvas and fills the screen; a tree without a canvas is laid out
// inside the 1920x1080 reference screen.
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace platform {

constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;

// A node's computed placement.
struct NodeLayout {
  Rect rect;         // in the node's own space: pivot at (0, 0), y up
  Affine2 toScreen;  // node space -> screen pixels (y down)
  Vec2 Corner(float fx, float fy) const {
    return toScreen.Apply({rect.x + fx * rect.width, rect.y + fy * rect.height});
  }
};

enum class Axis { Horizontal, Vertical };

namespace RectTransformUtil {

// The layout of the canvas node itself: canvasSize canvas units shown over the
// reference screen at `scale` screen pixels per unit.
NodeLayout CanvasLayout(const Node& canvasNode, Vec2 canvasSize, float scale);
// The layout of a child from its parent's.
NodeLayout ChildLayout(const NodeLayout& parent, const Node& child);
// The layout of any node: from its canvas (the top-most node with a Canvas
// above or at it) down to it.
NodeLayout Compute(const Node& node);

// The node's rect in its own space (pivot at 0, 0, y up) and its size.
Rect GetRect(const Node& node);
Vec2 GetSize(const Node& node);
// Screen corners (y down): top left, top right, bottom right, bottom left.
void GetScreenCorners(const Node& node, Vec2 out[4]);
// Axis-aligned screen bounds of the node's rect (y down).
Rect ScreenRect(const Node& node);
// The screen point of the node's pivot.
Vec2 ScreenPosition(const Node& node);
bool RectangleContainsScreenPoint(const Node& node, Vec2 screenPoint);
// The screen point in the node's own space (pivot at 0, 0, y up); false when
// the node's transform cannot be inverted (zero scale).
bool ScreenPointToLocalPointInRectangle(const Node& node, Vec2 screenPoint, Vec2& local);

// Offsets of the rect's lower-left and upper-right corners from its anchors.
Vec2 OffsetMin(const RectData& r);
Vec2 OffsetMax(const RectData& r);
void SetOffsetMin(RectData& r, Vec2 value);
void SetOffsetMax(RectData& r, Vec2 value);
// Anchors 0..1 with zero offsets: the node fills its parent.
void StretchToParent(Node& node);
// Sets the size along one axis, keeping the anchors and the pivot's place.
void SetSizeWithCurrentAnchors(Node& node, Axis axis, float size);

}  // namespace RectTransformUtil
}  // namespace platform
