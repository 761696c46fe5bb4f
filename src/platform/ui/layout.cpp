/*
 * Sizes and places the children of layout groups by rewriting their anchors, sizeDelta and
 * anchoredPosition. Measuring works from the bottom up: LayoutSizes asks a group for its Sizes,
 * which gathers the children through LayoutSizes again. Placing works from the top down:
 * LayoutRebuild fits a node, arranges its children inside the resulting size, then goes into each
 * child. Nothing is cached here, so each pass measures again from the current rects. A static
 * initializer at the end registers the component types and their fields by name.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/ui/graphic.h"

namespace platform {

namespace {
float Get(Vec2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

// The child's size from its anchors and sizeDelta inside a parent of the given size.
float CurrentSize(const Node& child, Vec2 parentSize, Axis axis) {
  const RectData& r = child.rect;
  // Anchors 0 and 1 with a sizeDelta of -20 in a parent 300 wide give 300 * 1 - 20 = 280. With
  // equal anchors sizeDelta is the whole size.
  return Get(parentSize, axis) * (Get(r.anchorMax, axis) - Get(r.anchorMin, axis)) + Get(r.sizeDelta, axis);
}

bool TakesPart(const Node& child) {
  if (!child.activeSelf()) return false;
  const auto* e = child.GetComponent<LayoutElement>();
  // ignoreLayout counts only while its LayoutElement is enabled.
  return !(e && e->enabled() && e->ignoreLayout);
}

struct ChildSizes {
  Node* node;
  float min, preferred, flexible;
};
}  // namespace

// An enabled group outranks a graphic on the same node; an enabled LayoutElement then replaces
// single values of either one.
void LayoutSizes(const Node& node, Axis axis, float& min, float& preferred, float& flexible) {
  min = 0;
  preferred = 0;
  flexible = 0;
  if (const auto* g = node.GetComponent<LayoutGroup>(); g && g->enabled()) {
    g->Sizes(axis, min, preferred, flexible);
  } else if (auto* graphic = node.GetComponent<Graphic>(); graphic && graphic->enabled()) {
    preferred = std::max(0.0f, graphic->PreferredSize(axis));
  }
  if (const auto* e = node.GetComponent<LayoutElement>(); e && e->enabled()) {
    const bool h = axis == Axis::Horizontal;
    const float m = h ? e->minWidth : e->minHeight;
    const float p = h ? e->preferredWidth : e->preferredHeight;
    const float f = h ? e->flexibleWidth : e->flexibleHeight;
    // Zero is a real setting and replaces the measured value; a negative one leaves it alone.
    if (m >= 0) min = m;
    if (p >= 0) preferred = p;
    if (f >= 0) flexible = f;
  }
  // Arrange interpolates from min up to preferred, so preferred may not be the smaller: min 50
  // with preferred 30 becomes 50 and 50.
  preferred = std::max(preferred, min);
}

namespace {
std::vector<ChildSizes> Children(const Node& group, Axis axis, bool control, bool forceExpand, Vec2 groupSize) {
  std::vector<ChildSizes> out;
  for (int i = 0; i < group.childCount(); ++i) {
    Node* c = group.child(i);
    if (!TakesPart(*c)) continue;
    ChildSizes s{c, 0, 0, 0};
    if (control) {
      LayoutSizes(*c, axis, s.min, s.preferred, s.flexible);
    } else {
      // With min equal to preferred, the shrinking in Arrange cannot change a child that keeps its
      // own size.
      s.min = s.preferred = CurrentSize(*c, groupSize, axis);
    }
    // Each child gets at least one share of the spare space; a child that asks for 3 keeps its 3.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    out.push_back(s);
  }
  return out;
}

float PaddingAlong(const RectOffset& p, Axis axis) {
  return axis == Axis::Horizontal ? p.left + p.right : p.top + p.bottom;
}

float PaddingStart(const RectOffset& p, Axis axis) { return axis == Axis::Horizontal ? p.left : p.top; }

// Fraction of the free space put before the children: 0 at the left / top.
float AlignmentOn(TextAnchor a, Axis axis) { return axis == Axis::Horizontal ? AnchorX(a) : 1.0f - AnchorY(a); }

// Puts a child at pos from the parent's left / top edge with the given size.
void SetChildAlongAxis(Node& child, Axis axis, float pos, float size, bool setSize) {
  RectData& r = child.rect;
  // Pins both anchors to the left edge, so the position no longer depends on the parent's width.
  // With pos 10, size 100 and pivot 0.5 the pivot lands at 60.
  if (axis == Axis::Horizontal) {
    r.anchorMin.x = r.anchorMax.x = 0;
    if (setSize) r.sizeDelta.x = size;
    r.anchoredPosition.x = pos + size * r.pivot.x;
  } else {
    // Layout space is y-up, so going down from the top edge is negative: pos 10, size 100 and
    // pivot 0.5 give -60.
    r.anchorMin.y = r.anchorMax.y = 1;
    if (setSize) r.sizeDelta.y = size;
    r.anchoredPosition.y = -pos - size * (1 - r.pivot.y);
  }
}
}  // namespace

namespace {
// A group's min / preferred / flexible size from its children's: summed with
// the spacing along the main axis, the largest across it; plus the padding.
void Totals(const std::vector<ChildSizes>& children, bool main, float spacing, float padding, float& min,
            float& preferred, float& flexible) {
  min = preferred = flexible = 0;
  for (const auto& c : children) {
    if (main) {
      min += c.min;
      preferred += c.preferred;
      flexible += c.flexible;
    } else {
      min = std::max(min, c.min);
      preferred = std::max(preferred, c.preferred);
      flexible = std::max(flexible, c.flexible);
    }
  }
  // The empty check matters: size() is unsigned, and 0 - 1 would wrap to a huge gap count.
  if (main && !children.empty()) {
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    min += gaps;
    preferred += gaps;
  }
  min += padding;
  preferred = std::max(preferred + padding, min);
}
}  // namespace

void LayoutGroup::Sizes(Axis axis, float& min, float& preferred, float& flexible) const {
  min = preferred = flexible = 0;
  if (!node()) return;
  const bool h = axis == Axis::Horizontal;
  const bool control = h ? childControlWidth : childControlHeight;
  const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
  const bool main = vertical_ ? !h : h;
  // The group's own size matters only for children that are not controlled, whose anchors may
  // stretch with it.
  const Vec2 size = RectTransformUtil::GetSize(*node());
  Totals(Children(*node(), axis, control, expand, size), main, spacing, PaddingAlong(padding, axis), min, preferred,
         flexible);
}

void LayoutGroup::Arrange() {
  if (!node()) return;
  const Vec2 size = RectTransformUtil::GetSize(*node());
  // Width comes first, and Children runs again for each axis, so heights are measured after the
  // new widths have been written. The group's size is read once because moving children does not
  // change it.
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    const bool h = axis == Axis::Horizontal;
    const bool control = h ? childControlWidth : childControlHeight;
    const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
    const bool main = vertical_ ? !h : h;
    const float full = Get(size, axis);
    const float inner = full - PaddingAlong(padding, axis);
    const float align = AlignmentOn(childAlignment, axis);
    const auto children = Children(*node(), axis, control, expand, size);
    if (!main) {
      for (const auto& c : children) {
        // The inner size within min .. (flexible ? full : preferred), the
        // lower bound checked first: defined even when a min exceeds the group.
        const float hi = c.flexible > 0 ? full : c.preferred;
        // With inner 200, min 50 and preferred 80, a child that is not flexible gets 80, and
        // centre alignment puts it (200 - 80) * 0.5 = 60 past the padding. A flexible one fills
        // all 200.
        const float s = !control ? c.preferred : inner < c.min ? c.min : (inner > hi ? hi : inner);
        SetChildAlongAxis(*c.node, axis, PaddingStart(padding, axis) + (inner - s) * align, s, control);
      }
      continue;
    }
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    // These totals include the padding, so they are compared with full below, not with inner.
    Totals(children, true, spacing, PaddingAlong(padding, axis), totalMin, totalPreferred, totalFlexible);
    float pos = PaddingStart(padding, axis);
    // The whole row shifts by the alignment only when no child is flexible; otherwise the flexible
    // children take up the free space.
    if (totalFlexible == 0 && totalPreferred < full) pos += (full - totalPreferred) * align;
    float lerp = 0;
    // Between the two totals every child shrinks by the same fraction: totals of 100 and 300 in a
    // group of 200 give 0.5, so a child with min 20 and preferred 60 gets 40. Below totalMin the
    // clamp keeps children at their min and they overflow. Equal totals would divide by zero.
    if (totalMin != totalPreferred) lerp = Clamp01((full - totalMin) / (totalPreferred - totalMin));
    float perFlexible = 0;
    // A group of 500 with a preferred total of 300 and 4 flexible shares gives 50 per share, so a
    // child with 3 shares grows by 150.
    if (full > totalPreferred && totalFlexible > 0) perFlexible = (full - totalPreferred) / totalFlexible;
    for (const auto& c : children) {
      // The child's cell; a child that keeps its own size sits in it by the alignment.
      const float cell = Lerp(c.min, c.preferred, lerp) + c.flexible * perFlexible;
      // A child of 60 that keeps its size in a cell of 100 starts 20 into the cell when centred.
      if (control)
        SetChildAlongAxis(*c.node, axis, pos, cell, true);
      else
        SetChildAlongAxis(*c.node, axis, pos + (cell - c.preferred) * align, c.preferred, false);
      // Advances by the cell, not by the child's own size, so the next child starts after any
      // space left around this one.
      pos += cell + spacing;
    }
  }
}

void ContentSizeFitter::Fit() {
  if (!node()) return;
  // The width is written before the height is measured, so a height that depends on the node's
  // width sees the new one.
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    float min, preferred, flexible;
    LayoutSizes(*node(), axis, min, preferred, flexible);
    RectTransformUtil::SetSizeWithCurrentAnchors(*node(), axis, mode == FitMode::MinSize ? min : preferred);
  }
}

void LayoutRebuild(Node& node) {
  if (!node.activeSelf()) return;
  // Fitting must come before arranging, because Arrange divides up the size that Fit has just
  // written.
  if (auto* f = node.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
  if (auto* g = node.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
  // The children go last: their own groups need the sizes this node has given them. An inactive
  // child ends the walk for its whole subtree.
  for (int i = 0; i < node.childCount(); ++i) LayoutRebuild(*node.child(i));
}

namespace {
// Both group types share this list, as the fields live in LayoutGroup. The template keyword is
// required because the type of t depends on T.
template <class T>
void GroupFields(TypeBuilder<T>& t) {
  t.template Field<RectOffset>("padding", &T::padding);
  t.template Field<float>("spacing", &T::spacing);
  t.template Field<TextAnchor>("childAlignment", &T::childAlignment);
  t.template Field<bool>("childControlWidth", &T::childControlWidth);
  t.template Field<bool>("childControlHeight", &T::childControlHeight);
  t.template Field<bool>("childForceExpandWidth", &T::childForceExpandWidth);
  t.template Field<bool>("childForceExpandHeight", &T::childForceExpandHeight);
}

// The variable exists for its initializer, which runs the registrations during static
// initialization. The names are plain strings, so renaming a member does not change them.
const bool registered = [] {
  RegisterType<LayoutElement>("LayoutElement", [](TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("minWidth", &LayoutElement::minWidth);
    t.Field("minHeight", &LayoutElement::minHeight);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
  });
  RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup", [](TypeBuilder<VerticalLayoutGroup>& t) { GroupFields(t); });
  RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                      [](TypeBuilder<HorizontalLayoutGroup>& t) { GroupFields(t); });
  RegisterType<ContentSizeFitter>("ContentSizeFitter", [](TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
  });
  return true;
}();
}  // namespace

}  // namespace platform
