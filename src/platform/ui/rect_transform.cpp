/*
 * Works out where a node's rect lies on screen from its anchors, pivot, offsets, rotation and
 * scale. Compute climbs to the outermost canvas, lays that out with CanvasLayout, then applies
 * ChildLayout once per node on the way down; the screen queries and size getters read its result.
 * Each rect is in its node's own y-up space with the pivot at the origin, and toScreen maps that
 * space to y-down pixels. Nothing is cached, so every query walks the parents again and sees the
 * latest values.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/canvas.h"

namespace platform {
namespace RectTransformUtil {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// y-up layout space onto y-down screen pixels: the one place the flip happens.
Affine2 ScreenFlip(float scale, float screenHeight) {
  Affine2 f;
  f.a = scale;
  f.d = -scale;
  // Layout y 0 falls on the bottom edge: with scale 2 and height 1000, y 100 lands at 1000 - 200 =
  // 800.
  f.ty = screenHeight;
  return f;
}

Affine2 Translate(Vec2 t) {
  Affine2 m;
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

// The root the node is laid out from, and the chain below it down to the node.
const Node* LayoutRoot(const Node& node, std::vector<const Node*>& chain) {
  const Node* root = nullptr;
  for (const Node* n = &node; n; n = n->parent()) {
    chain.push_back(n);
    // The climb does not stop here, so the outermost canvas wins and a nested one is laid out like
    // any other node.
    if (n->GetComponent<Canvas>()) root = n;
  }
  // Without a canvas the chain keeps every ancestor, which Compute relies on.
  if (!root) return nullptr;
  while (chain.back() != root) chain.pop_back();
  return root;
}
}  // namespace

NodeLayout CanvasLayout(const Node& canvasNode, Vec2 canvasSize, float scale) {
  NodeLayout l;
  const Vec2 pivot = canvasNode.rect.pivot;
  l.rect = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
  // Shifting by the pivot puts the canvas's lower left corner at layout (0, 0) whatever its pivot
  // is.
  l.toScreen = ScreenFlip(scale, kReferenceHeight) * Translate({pivot.x * canvasSize.x, pivot.y * canvasSize.y});
  return l;
}

NodeLayout ChildLayout(const NodeLayout& parent, const Node& child) {
  const RectData& r = child.rect;
  const Vec2 ps{parent.rect.width, parent.rect.height};
  const Vec2 size{ps.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
                  ps.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
  // The point the pivot is measured from lies between the anchors at the pivot's fraction. Anchors
  // 0.25 and 0.75 with pivot 0.5, in a parent 400 wide whose rect starts at -200, give -200 + 400
  // * 0.5 = 0.
  const Vec2 anchorRef{parent.rect.x + ps.x * (r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x),
                       parent.rect.y + ps.y * (r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y)};
  const Vec2 pos{anchorRef.x + r.anchoredPosition.x + child.localPosition.x,
                 anchorRef.y + r.anchoredPosition.y + child.localPosition.y};

  Affine2 local;
  const float angle = child.localEulerAngles.z * kDegToRad;
  const float cs = std::cos(angle), sn = std::sin(angle);
  // Scales first, then rotates, both about the pivot because it is the origin of the node's space.
  local.a = cs * child.localScale.x;
  local.b = sn * child.localScale.x;
  local.c = -sn * child.localScale.y;
  local.d = cs * child.localScale.y;
  local.tx = pos.x;
  local.ty = pos.y;

  NodeLayout l;
  l.rect = {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
  l.toScreen = parent.toScreen * local;
  return l;
}

NodeLayout Compute(const Node& node) {
  std::vector<const Node*> chain;
  const Node* root = LayoutRoot(node, chain);
  NodeLayout layout;
  if (root) {
    const Canvas* canvas = root->GetComponent<Canvas>();
    layout = CanvasLayout(*root, canvas->canvasSize(), canvas->scaleFactor());
    // CanvasLayout has already placed the root, so it must not be applied again as a child.
    chain.pop_back();
  } else {
    // No canvas: the reference screen is the parent of the top node.
    layout.rect = {0, 0, kReferenceWidth, kReferenceHeight};
    layout.toScreen = ScreenFlip(1, kReferenceHeight);
  }
  // The chain was gathered from the node upwards, so it is walked backwards to go from parent to
  // child.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = ChildLayout(layout, **it);
  return layout;
}

Rect GetRect(const Node& node) { return Compute(node).rect; }

Vec2 GetSize(const Node& node) {
  const Rect r = GetRect(node);
  return {r.width, r.height};
}

void GetScreenCorners(const Node& node, Vec2 out[4]) {
  const NodeLayout l = Compute(node);
  // Starts at the top left and goes clockwise for a node that is not rotated or mirrored; y 1 is
  // the top here.
  out[0] = l.Corner(0, 1);
  out[1] = l.Corner(1, 1);
  out[2] = l.Corner(1, 0);
  out[3] = l.Corner(0, 0);
}

Rect ScreenRect(const Node& node) {
  Vec2 c[4];
  GetScreenCorners(node, c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation or negative scale can make any corner the leftmost or topmost, so all four are
  // compared.
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScreenPosition(const Node& node) { return Compute(node).toScreen.Apply({0, 0}); }

bool ScreenPointToLocalPointInRectangle(const Node& node, Vec2 screenPoint, Vec2& local) {
  const Affine2 m = Compute(node).toScreen;
  // A scale of 0 on the node or an ancestor leaves no inverse; local is then not written.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.Inverse().Apply(screenPoint);
  return true;
}

bool RectangleContainsScreenPoint(const Node& node, Vec2 screenPoint) {
  const NodeLayout l = Compute(node);
  const Affine2& m = l.toScreen;
  // A node squashed to nothing contains no point.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  return l.rect.Contains(m.Inverse().Apply(screenPoint));
}

// The distance from the lower left anchor to the rect's lower left corner; the parent's size
// cancels out.
Vec2 OffsetMin(const RectData& r) {
  return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x, r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y};
}

Vec2 OffsetMax(const RectData& r) {
  return {r.anchoredPosition.x + r.sizeDelta.x * (1 - r.pivot.x),
          r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y)};
}

void SetOffsetMin(RectData& r, Vec2 value) {
  const Vec2 d = value - OffsetMin(r);
  // Moves the lower left corner while the upper right stays put. With pivot 0.5, sizeDelta 100 and
  // position 0, raising the offset from -50 to -30 gives size 80 and position 10, so the far edge
  // is still at 50.
  r.sizeDelta = r.sizeDelta - d;
  r.anchoredPosition = r.anchoredPosition + Vec2{d.x * (1 - r.pivot.x), d.y * (1 - r.pivot.y)};
}

void SetOffsetMax(RectData& r, Vec2 value) {
  const Vec2 d = value - OffsetMax(r);
  // The mirror case: raising the offset from 50 to 70 gives size 120 and position 10, with the
  // near edge still at -50.
  r.sizeDelta = r.sizeDelta + d;
  r.anchoredPosition = r.anchoredPosition + Vec2{d.x * r.pivot.x, d.y * r.pivot.y};
}

void StretchToParent(Node& node) {
  node.rect.anchorMin = {0, 0};
  node.rect.anchorMax = {1, 1};
  SetOffsetMin(node.rect, {0, 0});
  SetOffsetMax(node.rect, {0, 0});
}

// Solves ChildLayout's size formula for sizeDelta: size 300 in a parent 400 wide with anchors 0
// and 1 needs -100. The position is untouched, so the node grows or shrinks around its pivot.
void SetSizeWithCurrentAnchors(Node& node, Axis axis, float size) {
  Vec2 parentSize{kReferenceWidth, kReferenceHeight};
  if (const Node* p = node.parent()) parentSize = GetSize(*p);
  RectData& r = node.rect;
  if (axis == Axis::Horizontal)
    r.sizeDelta.x = size - parentSize.x * (r.anchorMax.x - r.anchorMin.x);
  else
    r.sizeDelta.y = size - parentSize.y * (r.anchorMax.y - r.anchorMin.y);
}

}  // namespace RectTransformUtil
}  // namespace platform
