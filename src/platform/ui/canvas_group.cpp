/*
 * Answers what the enabled groups from a node up to the root add up to. The three queries share
 * one upward walk and differ only in what they gather and when they stop.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace platform {

namespace {
// The walk ends when visit returns false. ignoreParentGroups is tested after the visit, so the
// group that sets it still counts itself.
template <class F>
void WalkGroups(const Node& node, F&& visit) {
  for (const Node* n = &node; n; n = n->parent()) {
    for (auto* g : n->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

bool CanvasGroup::GroupsAllowInteraction(const Node& node) {
  bool allowed = true;
  // The assignment is also the return value, so the first group that forbids interaction settles
  // the answer.
  WalkGroups(node, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const Node& node) {
  bool allowed = true;
  WalkGroups(node, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

float CanvasGroup::GroupAlpha(const Node& node) {
  float alpha = 1;
  // Returns true to keep multiplying: alphas 0.5 and 0.5 give 0.25, and no groups give 1.
  WalkGroups(node, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

namespace {
const bool registered = RegisterType<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  t.Method("SetAlpha", &CanvasGroup::SetAlpha);
  t.Method("SetInteractable", &CanvasGroup::SetInteractable);
  t.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
});
}  // namespace

}  // namespace platform
