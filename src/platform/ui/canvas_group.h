#pragma once
// Groups a subtree: its alpha multiplies the subtree's drawing; when not
// interactable, no control in it can be used; when it does not block
// raycasts, pointers go through the subtree's graphics. ignoreParentGroups
// stops the groups above from counting.
#include "platform/core/animatable.h"
#include "platform/core/component.h"

namespace platform {

class Node;

class CanvasGroup : public Component, public Animatable {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

  Color animColor() const override { return {1, 1, 1, alpha}; }
  void SetAnimColor(Color c) override { alpha = c.a; }

  // Whether the groups at and above the node let its controls be used.
  static bool GroupsAllowInteraction(const Node& node);
  // Whether the groups at and above the node let pointers hit its graphics.
  static bool GroupsAllowRaycasts(const Node& node);
  // The product of the alphas at and above the node.
  static float GroupAlpha(const Node& node);
};

}  // namespace platform
