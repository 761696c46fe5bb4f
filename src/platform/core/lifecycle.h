#pragma once
// The lifecycle calls of components when their nodes enter, leave or change
// state in a live scene. Internal to the engine core.
namespace platform {

class Node;
class Component;

struct Lifecycle {
  // Awake (once) and OnEnable for every enabled component under node that is
  // now active in a live scene.
  static void Activate(Node& node);
  // OnDisable for every component under node whose OnEnable ran.
  static void Deactivate(Node& node);
  static void EnableComponent(Component& component);
  static void DisableComponent(Component& component);
  // OnDisable (if enabled) and OnDestroy (if awoken) for every component under
  // node. Everything under it is marked destroy-pending first, so the hooks
  // cannot wake a component that is going away.
  static void Teardown(Node& node);
  // Marks node, its subtree and their components destroy-pending.
  static void MarkDestroyPending(Node& node);
};

}  // namespace platform
