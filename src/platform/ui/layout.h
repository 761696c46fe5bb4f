#pragma once
// Automatic layout. A layout group places its active children one after
// another (top to bottom, or left to right) inside its padding; a child's
// sizes come from its LayoutElement, else from what it shows (text, sprite)
// or its own layout group. A ContentSizeFitter sizes its node to what its
// layout group (or graphic) prefers. Canvases run the layout pass before
// they draw; LayoutRebuild runs it on one subtree at once.
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace platform {

// Sizes a layout group reads; negative means "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

  // Places the children now.
  void Arrange();
  // The group's own min / preferred / flexible size along an axis.
  void Sizes(Axis axis, float& min, float& preferred, float& flexible) const;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
};

STORYHUNT_ENUM_NAMES(ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");

// A node's min / preferred / flexible size along an axis, as a layout group sees it.
void LayoutSizes(const Node& node, Axis axis, float& min, float& preferred, float& flexible);
// Fits and arranges the subtree at node, top down.
void LayoutRebuild(Node& node);

}  // namespace platform
