/*
 * Turns node subtrees into ordered draw items and feeds them to the Renderer. Enabling a canvas
 * lists it and, if it draws itself, registers a draw source; that source lays out the subtree,
 * walks it through Visit and populates the draw list. Raycasts also go through CollectItems, so
 * they see the same order and clips as drawing. LateUpdate keeps the registration in step with the
 * current renderer and the canvas's place in the tree.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace platform {

namespace {
std::vector<Ref<Canvas>>& Enabled() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
long long g_sequence = 0;

// Disjoint rects give zero size, not a negative one: spans 0 to 10 and 20 to 30 give x0 20, x1 10
// and width 0.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ScreenBounds(const NodeLayout& l) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 f : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    const Vec2 p = l.Corner(f.x, f.y);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Walk {
  std::vector<UiDrawItem>& out;
  // Scroll views met above the current node: their content and viewport.
  std::vector<std::pair<const Node*, const Node*>>& scrollClips;
};

// Passed by value down the walk, so what a node changes reaches its subtree but not its siblings.
struct State {
  float alpha = 1;
  bool raycastable = true;
  bool clip = false;
  Rect clipRect;
};

void ClipTo(State& s, Rect r) {
  s.clipRect = s.clip ? Intersect(s.clipRect, r) : r;
  s.clip = true;
}

void Visit(Walk& w, Node& node, const NodeLayout& layout, State s, bool isRoot) {
  if (!node.activeSelf()) return;
  // Such a nested canvas draws through its own source, so walking it here would draw it twice. The
  // root is exempt, or an overriding canvas would skip itself.
  if (!isRoot)
    if (const auto* c = node.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
  for (const auto* g : node.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Inherited alpha 0.5 with group alpha 0.5 gives 0.25, but 0.5 when the group ignores its
    // parents.
    if (g->ignoreParentGroups) {
      s.alpha = g->alpha;
      s.raycastable = g->blocksRaycasts;
    } else {
      s.alpha *= g->alpha;
      s.raycastable = s.raycastable && g->blocksRaycasts;
    }
  }
  // The clip takes hold at the content node, so children of the scroll view outside the content
  // are not clipped by it.
  for (const auto& [content, viewport] : w.scrollClips)
    if (content == &node) ClipTo(s, RectTransformUtil::ScreenRect(*viewport));
  if (Graphic* g = node.GetComponent<Graphic>(); g && g->enabled()) {
    UiDrawItem item;
    item.graphic = g;
    item.layout = layout;
    item.alpha = s.alpha;
    item.clip = s.clip;
    item.clipRect = s.clipRect;
    item.raycastable = s.raycastable;
    // A hidden mask graphic is still listed so raycasts can hit it; Draw skips it.
    const auto* mask = node.GetComponent<Mask>();
    item.visible = !(mask && mask->enabled() && !mask->showMaskGraphic);
    w.out.push_back(item);
  }
  // Comes after the node's own item is stored, so the mask clips its descendants and not its own
  // graphic.
  if (const auto* m = node.GetComponent<RectMask2D>(); m && m->enabled()) ClipTo(s, ScreenBounds(layout));
  const size_t scrolls = w.scrollClips.size();
  if (const auto* sr = node.GetComponent<ScrollRect>(); sr && sr->enabled() && sr->content)
    w.scrollClips.emplace_back(sr->content.get(), sr->Viewport());
  for (int i = 0; i < node.childCount(); ++i) {
    Node& child = *node.child(i);
    Visit(w, child, RectTransformUtil::ChildLayout(layout, child), s, false);
  }
  // Drops the entry this node added, because the list is shared by the whole walk.
  w.scrollClips.resize(scrolls);
}
}  // namespace

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      overrideSorting(other.overrideSorting) {}

// Blending the logarithms gives a weighted geometric mean: ratios 2 and 1 at match 0.5 give about
// 1.414, not 1.5. A resolution of zero or less counts as ratio 1, which keeps the logarithm
// finite.
float Canvas::scaleFactor() const {
  const float rx = referenceResolution.x > 0 ? kReferenceWidth / referenceResolution.x : 1;
  const float ry = referenceResolution.y > 0 ? kReferenceHeight / referenceResolution.y : 1;
  const float m = Clamp01(matchWidthOrHeight);
  return std::exp(Lerp(std::log(rx), std::log(ry), m));
}

Vec2 Canvas::canvasSize() const {
  const float s = scaleFactor();
  return {kReferenceWidth / s, kReferenceHeight / s};
}

bool Canvas::IsRootCanvas() const {
  if (!node()) return true;
  for (const Node* n = node()->parent(); n; n = n->parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

bool Canvas::drawsItself() const { return overrideSorting || IsRootCanvas(); }

void Canvas::SetSortingOrder(int order) {
  sortingOrder = order;
  if (renderer_ && renderer_ == Renderer::Current()) renderer_->SetSourceOrder(sourceId_, order);
}

void Canvas::CollectItems(std::vector<UiDrawItem>& out) {
  if (!node()) return;
  LayoutRebuild(*node());
  scrollClips_.clear();
  Walk w{out, scrollClips_};
  State s;
  NodeLayout layout;
  // Visit applies the groups on this node itself, so the inherited values start at the parent;
  // starting here would count this node's alpha twice.
  if (!IsRootCanvas()) {
    layout = RectTransformUtil::Compute(*node());
    s.alpha = CanvasGroup::GroupAlpha(*node()->parent());
    s.raycastable = CanvasGroup::GroupsAllowRaycasts(*node()->parent());
  } else {
    layout = RectTransformUtil::CanvasLayout(*node(), canvasSize(), scaleFactor());
  }
  Visit(w, *node(), layout, s, true);
}

void Canvas::Draw(DrawList& list) {
  items_.clear();
  CollectItems(items_);
  for (const UiDrawItem& item : items_)
    if (item.visible) item.graphic->Populate(list, item);
}

std::vector<Canvas*> Canvas::DrawingCanvases() {
  std::vector<Canvas*> out;
  for (auto& r : Enabled())
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->drawsItself()) out.push_back(c);
  // On equal sortingOrder the canvas enabled last comes first.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->sequence_ > b->sequence_;
  });
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : DrawingCanvases())
    if (c->node()) LayoutRebuild(*c->node());
}

void Canvas::Register() {
  Renderer* r = Renderer::Current();
  if (!r || !drawsItself()) return;
  Ref<Canvas> self(this);
  renderer_ = r;
  // The source holds a Ref and checks it, so it draws nothing once the canvas is gone or inactive.
  sourceId_ = r->AddSource(sortingOrder, [self](DrawList& list) {
    if (Canvas* c = self.get(); c && c->isActiveAndEnabled()) c->Draw(list);
  });
}

void Canvas::Unregister() {
  if (renderer_ && renderer_ == Renderer::Current()) renderer_->RemoveSource(sourceId_);
  renderer_ = nullptr;
  sourceId_ = 0;
}

void Canvas::OnEnable() {
  Enabled().emplace_back(this);
  sequence_ = ++g_sequence;
  Register();
}

void Canvas::OnDisable() {
  Unregister();
  std::erase_if(Enabled(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
}

void Canvas::LateUpdate() {
  // A renderer made after the canvas woke up (or a new one) gets the source now.
  const bool wants = drawsItself();
  // The old pointer is dropped without RemoveSource, since that renderer is no longer the current
  // one and may be destroyed.
  if (wants && renderer_ != Renderer::Current()) {
    renderer_ = nullptr;
    Register();
  } else if (!wants && renderer_) {
    Unregister();
  }
}

namespace {
const bool registered = [] {
  RegisterType<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("overrideSorting", &Canvas::overrideSorting);
    t.Method("SetSortingOrder", &Canvas::SetSortingOrder);
  });
  RegisterType<RectMask2D>("RectMask2D");
  RegisterType<Mask>("Mask", [](TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); });
  return true;
}();
}  // namespace

}  // namespace platform
